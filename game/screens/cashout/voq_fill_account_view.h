#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/screens/cashout/withdraw_type.h"
#include "game/ui/view.h"

namespace engine {
class ComponentRegistry;
}  // namespace engine
namespace engine::ui {
class InputField;
class Toggle;
class ToggleGroup;
}  // namespace engine::ui

namespace game {

class VOQFillAccountView;

// One payment type's toggle in the account form, showing the type's card picture.
class FillAccountViewTypeToggle : public engine::Component {
 public:
  static bool Register(engine::ComponentRegistry& registry);

  void Init(WithdrawType type, engine::ui::ToggleGroup* group, VOQFillAccountView& form);
  void Select();
  WithdrawType type() const { return type_; }

 private:
  WithdrawType type_ = WithdrawType::None;
  VOQFillAccountView* form_ = nullptr;
};

// The account form: one toggle per payment type offered in the player's country, the account
// field, and the holder's name (Pix only). Submitting a valid account stores it for its type,
// selects that type and closes; the form checks what it can (a PayPal account must be a whole
// e-mail address) and shows a toast otherwise.
class VOQFillAccountView : public GGView {
 public:
  static constexpr float kBaseHeightPix = 500;
  static constexpr float kBaseHeight = 400;
  static constexpr float kRowHeight = 150;

  // The form's background height for `offered` types (two toggles a row).
  static float BackgroundHeight(size_t offered, WithdrawType current);
  // Whether the typed texts are enough for `type`.
  static bool IsValid(WithdrawType type, const std::string& account, const std::string& name);

  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;
  void ChangeWithdrawType(WithdrawType type);

  WithdrawType currentType() const { return currentType_; }
  const std::vector<FillAccountViewTypeToggle*>& toggles() const { return toggles_; }

 private:
  void BuildToggles();
  void OnSubmitClicked();
  void OnLaterClicked();

  engine::ui::InputField* nameField_ = nullptr;
  engine::ui::InputField* accountField_ = nullptr;
  WithdrawType currentType_ = WithdrawType::None;
  std::vector<WithdrawType> offered_;
  std::vector<FillAccountViewTypeToggle*> toggles_;
  bool submitted_ = false;
};

}  // namespace game
