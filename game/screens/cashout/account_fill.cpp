/*
 * Keeps one account line in step with what WithdrawManager holds. Start looks up the widgets,
 * draws once and then subscribes to AccountChangedEvent; each event runs Refresh, which reads the
 * manager anew instead of taking data from the event. The button only opens the form, so a new
 * account comes back to this line through that event.
 */
#include "game/screens/cashout/account_fill.h"

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_player.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/cashout/voq_fill_account_view.h"
#include "game/screens/cashout/withdraw_manager.h"
#include "game/ui/event_center.h"
#include "game/ui/game_events.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/view_layers.h"
#include "sdk/analytics/analytics.h"

namespace game {

bool AccountFill::Register(engine::ComponentRegistry& registry) {
  return registry.Register<AccountFill>("AccountFill",
                                        [](AccountFill&, engine::ComponentProperties&) {});
}

void AccountFill::Start() {
  if (PrefabBinder* binder = gameObject().GetComponent<PrefabBinder>()) {
    binder->Init(gameObject().name());
    icon_ = binder->GetObj<engine::ui::Image>("Image_TypeIcon");
    account_ = binder->GetObj<engine::ui::Text>("TMP_Account");
    binder->SetButton("Button_Enter", [this] { OnEnterClicked(); });
  }
  Refresh();
  EventCenter::AddListener(AccountChangedEvent, refresh_);
  listening_ = true;
}

// listening_ turns true only at the end of Start, so an object destroyed before it started removes
// nothing. refresh_ is bound to this object and must not stay subscribed after it.
void AccountFill::OnDestroy() {
  if (listening_) EventCenter::RemoveListener(AccountChangedEvent, refresh_);
  listening_ = false;
}

void AccountFill::Refresh() {
  const std::shared_ptr<WithdrawManager> manager = WithdrawManager::Instance();
  const WithdrawType type = manager->GetSelectedType();
  // With no type selected the icon is hidden and the account text stays as it was.
  if (type == WithdrawType::None) {
    if (icon_) icon_->gameObject().SetActive(false);
    return;
  }
  const engine::Sprite* picture = manager->GetCardSprite(type);
  if (icon_) {
    icon_->gameObject().SetActive(picture != nullptr);
    if (picture) icon_->SetSprite(*picture);
  }
  if (const std::shared_ptr<AccountInfo> account = manager->GetAccount(type); account && account_)
    account_->SetText(account->account);
}

void AccountFill::OnEnterClicked() {
  VOQ::Analytics::Track("redeem_user_click");
  engine::SharedAudio().PlaySound("click");
  if (NiceBase* popups = NiceBase::Instance()) popups->AddView<VOQFillAccountView>();
}

}  // namespace game
