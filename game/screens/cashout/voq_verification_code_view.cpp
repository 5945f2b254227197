/*
 * Draws a random four-digit code as scattered, coloured digits over a picture and reports success
 * once the same digits are typed. Init loads the backgrounds before the first MakeCode, which
 * picks from them; the renew button runs MakeCode again with the same set. code_ holds the current
 * code, and OnConfirmClicked compares the input with it. A wrong entry reports BusinessFailed but
 * leaves the view and the code as they are, so the handler can hear several failures before a
 * success.
 */
#include "game/screens/cashout/voq_verification_code_view.h"

#include <utility>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/audio/audio_player.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/screens/screen_labels.h"
#include "game/screens/text_terms.h"
#include "game/screens/toast_view.h"
#include "game/ui/prefab_binder.h"
#include "sdk/analytics/analytics.h"

namespace game {
namespace {

// Has to agree with the range MakeCode draws from: it sets both the input length that enables the
// confirm button and the number of digits drawn.
constexpr size_t kDigits = 4;

}  // namespace

void VOQVerificationCodeView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                                   ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
  engine::SharedAudio().PlaySound("popup");
  // If the pictures do not load, backgrounds_ stays empty and MakeCode keeps the sprite the layout
  // gave.
  if (auto* loader = world().Service<engine::AssetLoader>())
    if (std::optional<PictureSet> loaded = LoadPictureSet(*loader, kBackgroundsAddress))
      backgrounds_ = std::move(*loaded);
  if (PrefabBinder* binder = Binder()) {
    confirm_ = binder->SetButton("Button_Confirm", [this] { OnConfirmClicked(); });
    binder->SetButton("Button_Renew", [this] {
      engine::SharedAudio().PlaySound("click");
      MakeCode();
    });
    binder->SetButton("Button_Close", [this] { OnCloseClicked(); });
    input_ = binder->GetObj<engine::ui::InputField>("InputField_VerificationCode");
  }
  MakeCode();
  // Set once by hand, since the listener below only hears later changes. Without an input field
  // the button stays disabled.
  if (confirm_) confirm_->SetInteractable(input_ && input_->text().size() == kDigits);
  if (input_)
    input_->AddValueChangedListener([this](const std::string& text) {
      if (confirm_) confirm_->SetInteractable(text.size() == kDigits);
    });
  VOQ::Analytics::Track("redeem_code_open");
}

void VOQVerificationCodeView::MakeCode() {
  engine::Random& random = engine::SharedRandom();
  // Starting at 1000 keeps the code at four characters, with no leading zero to pad.
  code_ = std::to_string(random.Range(1000, 9999));
  PrefabBinder* binder = Binder();
  auto* picture = binder ? binder->GetObj<engine::ui::Image>("Image_VerificationCode") : nullptr;
  if (!picture) return;
  const auto background = backgrounds_.find(std::to_string(random.Range(0, 10)));
  // A number without a picture of that name leaves the current background in place.
  if (background != backgrounds_.end()) picture->SetSprite(background->second);

  std::vector<engine::ui::Text*> digits;
  for (const auto& child : picture->gameObject().children())
    if (auto* text = child->GetComponent<engine::ui::Text>(); text && digits.size() < kDigits)
      digits.push_back(text);
  float x = 20;
  for (size_t i = 0; i < digits.size(); ++i) {
    engine::ui::Text& digit = *digits[i];
    digit.SetColor(
        {random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f), 1});
    digit.SetText(code_.substr(i, 1));
    digit.SetFontSize(static_cast<float>(random.Range(40, 70)));
    // Each step adds to the last, so the digits keep their order from left to right. Steps of 30
    // and 25 put the first two at 20 + 30 = 50 and 75.
    x += static_cast<float>(random.Range(20, 50));
    if (auto* rect = digit.gameObject().GetComponent<engine::ui::RectTransform>())
      rect->SetAnchoredPosition({x, static_cast<float>(random.Range(-20, 20))});
  }
}

void VOQVerificationCodeView::OnConfirmClicked() {
  if (passed_) return;
  engine::SharedAudio().PlaySound("click");
  if (input_ && input_->text() == code_) {
    // Set before the status is raised, so success is reported once at most.
    passed_ = true;
    VOQ::Analytics::Track("redeem_code_pass");
    RaiseStatus(ViewStatus::BusinessCompleted);
    Close();
    return;
  }
  VOQToastView::Show(TextTerms::Toast::VerificationCodeError(), 1);
  RaiseStatus(ViewStatus::BusinessFailed);
}

// Raises no status of its own, unlike both outcomes of the confirm button.
void VOQVerificationCodeView::OnCloseClicked() {
  engine::SharedAudio().PlaySound("clickClose");
  VOQ::Analytics::Track("redeem_code_close");
  Close();
}

}  // namespace game
