/*
 * Shows what a payout still lacks and offers two ways out. Opening takes two steps: Init prepares
 * the view, then the opener calls InitView, which binds the buttons and fills in the texts and the
 * picture. InitView remembers the parent by root and serial id, and the go button looks it up
 * among the views open at the time of the click.
 */
#include "game/screens/cashout/voq_guide_more_view.h"

#include <string>
#include <utility>

#include "engine/audio/audio_player.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/play/currency_manager.h"
#include "game/screens/cashout/withdraw_manager.h"
#include "game/screens/screen_labels.h"
#include "game/screens/text_format.h"
#include "game/screens/text_terms.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/view_root.h"
#include "sdk/analytics/analytics.h"

namespace game {

std::string VOQGuideMoreView::TipText(int kind, int gap) {
  using Tips = TextTerms::GuideMoreView;
  // The general "not completed" text stands for any kind the switch does not know. Only a pointer
  // moves between the terms, so no text is copied before formatting.
  const std::string* term = &TextTerms::Toast::WithdrawalTaskNotCompleted();
  switch (kind) {
    case static_cast<int>(ConditionKind::Level):
      term = &Tips::Tips0();
      break;
    case static_cast<int>(ConditionKind::Collect):
      term = &Tips::Tips1();
      break;
    case static_cast<int>(ConditionKind::Watch):
      term = &Tips::Tips2();
      break;
    case static_cast<int>(ConditionKind::Login):
      term = &Tips::Tips3();
      break;
    default:
      break;
  }
  // The gap replaces the term's "{0}": a gap of 3 puts "3" there.
  return FormatText(*term, {std::to_string(gap)});
}

void VOQGuideMoreView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                            ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
}

void VOQGuideMoreView::InitView(GGView* parent, double amount, int kind, int gap) {
  engine::SharedAudio().PlaySound("popup");
  // Without a parent the root stays null, and the id 0 is then never compared.
  parentRoot_ = parent ? parent->Root() : nullptr;
  parentId_ = parent ? parent->SerialId() : 0;
  PrefabBinder* binder = Binder();
  if (binder) {
    binder->SetButton("Button_Go", [this] { OnGoClicked(); });
    binder->SetButton("Button_Later", [this] { OnLaterClicked(); });
  }
  VOQ::Analytics::Track("redeem_undone_show");
  if (!binder) return;
  // Symbol and number are joined without a space, the symbol first.
  binder->SetText("Text_Target", FormatText("{0}{1}", {CurrencyManager::GetCurrencySymbol(),
                                                       MoneyNumberText(amount)}));
  binder->SetText("TMP_Tips", TipText(kind, gap));
  auto* card = binder->GetObj<engine::ui::Image>("Image_Card");
  if (!card) return;
  const std::shared_ptr<WithdrawManager> manager = WithdrawManager::Instance();
  const WithdrawType type = manager->GetSelectedType();
  const engine::Sprite* picture =
      type == WithdrawType::None ? nullptr : manager->GetBigCardSprite(type);
  card->gameObject().SetActive(picture != nullptr);
  if (picture) card->SetSprite(*picture);
}

void VOQGuideMoreView::OnGoClicked() {
  if (answered_) return;
  // Shared by both buttons, so the first click decides and a later one on either does nothing.
  answered_ = true;
  engine::SharedAudio().PlaySound("click");
  Close();
  if (parentRoot_)
    for (GGView* view : parentRoot_->OpenViews())
      if (view->SerialId() == parentId_) view->Close();
  VOQ::Analytics::Track("redeem_undone_go");
}

void VOQGuideMoreView::OnLaterClicked() {
  if (answered_) return;
  answered_ = true;
  engine::SharedAudio().PlaySound("clickClose");
  // Closes this popup alone; the parent stays open for another try.
  Close();
  VOQ::Analytics::Track("redeem_undone_later");
}

}  // namespace game
