/*
 * Runs the form in which the player picks a payment type and enters an account. Init finds the
 * fields, asks WithdrawManager for the offered types and clones one toggle for each; a toggle
 * switched on calls ChangeWithdrawType, which sets currentType_ and resizes the form. Submitting
 * checks the texts against currentType_ and stores type and account in WithdrawManager.
 * AccountChangedEvent follows only then, so listeners such as AccountFill read the new values.
 */
#include "game/screens/cashout/voq_fill_account_view.h"

#include <algorithm>
#include <utility>

#include "engine/assets/asset_loader.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_player.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/play/game_data.h"
#include "game/screens/cashout/layout_template.h"
#include "game/screens/cashout/withdraw_manager.h"
#include "game/screens/screen_labels.h"
#include "game/screens/text_terms.h"
#include "game/screens/toast_view.h"
#include "game/ui/event_center.h"
#include "game/ui/game_events.h"
#include "game/ui/prefab_binder.h"
#include "sdk/analytics/analytics.h"
#include "sdk/core/string_category.h"

namespace game {
namespace {

constexpr std::string_view kToggleTemplate = "FillAccountViewTypeToggle_Toogle_Type";
constexpr std::string_view kToggleContainer = "RecTrans_WithdrawTypes";
constexpr float kToggleGap = 40;

// Drops each ' ', inner ones included: "12 34 5" becomes "12345". Tabs and other white space stay.
std::string WithoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

}  // namespace

bool FillAccountViewTypeToggle::Register(engine::ComponentRegistry& registry) {
  return registry.Register<FillAccountViewTypeToggle>(
      "FillAccountViewTypeToggle", [](FillAccountViewTypeToggle&, engine::ComponentProperties&) {});
}

void FillAccountViewTypeToggle::Init(WithdrawType type, engine::ui::ToggleGroup* group,
                                     VOQFillAccountView& form) {
  type_ = type;
  form_ = &form;
  auto* toggle = gameObject().GetComponent<engine::ui::Toggle>();
  if (!toggle) return;
  // Joins the group before the listener is added, so a change of state caused by joining does not
  // reach the form.
  toggle->SetGroup(group);
  toggle->AddValueChangedListener([this](bool on) {
    // The listener also hears the toggle going off. Acting on that would let the toggle being left
    // set its own type again.
    if (on && form_) form_->ChangeWithdrawType(type_);
  });
  if (auto* image = gameObject().GetComponent<engine::ui::Image>()) {
    if (const engine::Sprite* picture = WithdrawManager::Instance()->GetCardSprite(type))
      image->SetSprite(*picture);
    else
      image->ClearSprite();
  }
}

void FillAccountViewTypeToggle::Select() {
  if (auto* toggle = gameObject().GetComponent<engine::ui::Toggle>()) toggle->SetIsOn(true);
}

float VOQFillAccountView::BackgroundHeight(size_t offered, WithdrawType current) {
  // Rounds up to whole rows: 3 types give (3 + 1) / 2 = 2 rows, so 2 * 150 + 500 = 800 for Pix and
  // 700 for the others. No types give the base height alone.
  const float rows = static_cast<float>((offered + 1) / 2);
  return rows * kRowHeight + (current == WithdrawType::Pix ? kBaseHeightPix : kBaseHeight);
}

// Pix needs a name but its account is not checked for form; PayPal needs an e-mail address and
// ignores the name. Other types pass with any account that is not empty.
bool VOQFillAccountView::IsValid(WithdrawType type, const std::string& account,
                                 const std::string& name) {
  if (VOQ::StringCategory::IsNullOrEmpty(account)) return false;
  if (type == WithdrawType::Pix) return !VOQ::StringCategory::IsNullOrEmpty(name);
  if (type == WithdrawType::PayPal) return VOQ::StringCategory::IsEmail(account);
  return true;
}

void VOQFillAccountView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                              ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
  engine::SharedAudio().PlaySound("popup");
  if (PrefabBinder* binder = Binder()) {
    nameField_ = binder->GetObj<engine::ui::InputField>("InputField_NameFill");
    accountField_ = binder->GetObj<engine::ui::InputField>("InputField_AccountFill");
    binder->SetButton("Button_Submit", [this] { OnSubmitClicked(); });
    binder->SetButton("Button_Later", [this] { OnLaterClicked(); });
  }
  // Opening the form is enough to clear this flag, whether or not an account is submitted.
  GameData::SetGuideFillAccount(false);
  // Must come before BuildToggles, which loops over offered_ and sizes the background by its
  // count.
  offered_ = WithdrawManager::Instance()->GetSupportedTypes();
  BuildToggles();
  VOQ::Analytics::Track("redeem_user_show");
}

void VOQFillAccountView::BuildToggles() {
  PrefabBinder* binder = Binder();
  auto* container = binder ? binder->GetObj<engine::ui::RectTransform>(kToggleContainer) : nullptr;
  auto* templateToggle = binder ? binder->GetObj<engine::GameObject>(kToggleTemplate) : nullptr;
  auto* loader = world().Service<engine::AssetLoader>();
  if (!container || !templateToggle || !loader) return;
  // Takes the template from the layout file, not from the live object, which only supplies the
  // path. AddressName() therefore has to be the address this view was built from.
  const std::optional<LayoutTemplate> toggleTemplate =
      LayoutTemplate::Find(*loader, AddressName(), gameObject(), *templateToggle);
  auto* group = container->gameObject().GetComponent<engine::ui::ToggleGroup>();
  for (const WithdrawType type : offered_) {
    engine::GameObject* clone =
        toggleTemplate ? toggleTemplate->Clone(*loader, container->gameObject()) : nullptr;
    auto* toggle = clone ? clone->GetComponent<FillAccountViewTypeToggle>() : nullptr;
    if (!toggle) continue;
    // Two toggles a row, filled left to right and top to bottom.
    if (auto* rect = clone->GetComponent<engine::ui::RectTransform>()) {
      // Counts the toggles built so far, not the types, so a type whose clone failed leaves no
      // gap. Index 3 lands in column 1, row 1: x is the width plus 40, y is -150.
      const size_t index = toggles_.size();
      const engine::Vec2 size = rect->sizeDelta();
      rect->SetAnchoredPosition({static_cast<float>(index % 2) * (size.x + kToggleGap),
                                 -static_cast<float>(index / 2) * kRowHeight});
    }
    toggle->Init(type, group, *this);
    toggles_.push_back(toggle);
  }
  // Selected once all toggles have joined the group.
  if (!toggles_.empty()) toggles_.front()->Select();
  templateToggle->SetActive(false);
  // Sets the type directly as well, so the form has one even if no toggle could be cloned or none
  // reported a change.
  if (!offered_.empty()) ChangeWithdrawType(offered_.front());
}

// Runs from the toggles and from BuildToggles; repeating it with the same type changes nothing.
// Hiding the name field does not clear its text, and a submit still reads it.
void VOQFillAccountView::ChangeWithdrawType(WithdrawType type) {
  currentType_ = type;
  if (nameField_) nameField_->gameObject().SetActive(type == WithdrawType::Pix);
  if (PrefabBinder* binder = Binder())
    if (auto* background = binder->GetObj<engine::ui::RectTransform>("RecTrans_Image_Bg"))
      background->SetSizeDelta(
          {background->sizeDelta().x, BackgroundHeight(offered_.size(), type)});
}

void VOQFillAccountView::OnSubmitClicked() {
  if (submitted_) return;
  engine::SharedAudio().PlaySound("click");
  const std::string typed = accountField_ ? accountField_->text() : "";
  const std::string name = nameField_ ? nameField_->text() : "";
  if (!IsValid(currentType_, typed, name)) {
    // submitted_ is still false here, so the player can correct the texts and submit again.
    VOQToastView::Show(TextTerms::Toast::IncorrectAccountFormat(), 1);
    return;
  }
  // Set before anything is stored or announced; from here on further clicks on either button are
  // ignored.
  submitted_ = true;
  const std::shared_ptr<WithdrawManager> manager = WithdrawManager::Instance();
  // The selection has to change before the event, because AccountFill looks up the account of the
  // selected type.
  manager->SetSelectedType(currentType_);
  // The account is stored without spaces, the name exactly as typed.
  manager->SetAccount(currentType_, {currentType_, WithoutSpaces(typed), name});
  EventCenter::TriggerEvent(AccountChangedEvent);
  VOQ::Analytics::Track("redeem_user_submit",
                        {"reason", MaskedAccount(typed), "type", WithdrawTypeName(currentType_)});
  Close();
}

void VOQFillAccountView::OnLaterClicked() {
  if (submitted_) return;
  engine::SharedAudio().PlaySound("clickClose");
  VOQ::Analytics::Track("redeem_user_close");
  Close();
}

}  // namespace game
