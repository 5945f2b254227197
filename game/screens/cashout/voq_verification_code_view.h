#pragma once

#include <string>

#include "game/screens/cashout/picture_set.h"
#include "game/ui/view.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

namespace game {

// Asks the player to type a four-digit code drawn in random colours, sizes and places over a
// random background. The code is made and compared on the device: it is a hurdle that makes the
// player look at the screen before a first payout, not a security control (anyone holding the
// device can read it, and nothing on the backend checks it). A match reports BusinessCompleted
// and closes; a wrong code shows a toast and reports BusinessFailed, keeping the same code.
class VOQVerificationCodeView : public GGView {
 public:
  static constexpr std::string_view kBackgroundsAddress = "VerificationCodeBg";

  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;
  // A new code over a new background (the input keeps its text).
  void MakeCode();

  const std::string& code() const { return code_; }

 private:
  void OnConfirmClicked();
  void OnCloseClicked();

  engine::ui::Button* confirm_ = nullptr;
  engine::ui::InputField* input_ = nullptr;
  PictureSet backgrounds_;
  std::string code_;
  bool passed_ = false;
};

}  // namespace game
