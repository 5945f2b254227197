#pragma once

#include "game/ui/view.h"

namespace game {

// Shows the selected type's account once more before a payout: submit reports
// BusinessCompleted, cancel BusinessFailed, each once, and closes.
class ConfirmAccountView : public GGView {
 public:
  static constexpr float kHeightPix = 750;
  static constexpr float kHeight = 630;

  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;

 private:
  void Answer(ViewStatus status, const char* sound);

  bool answered_ = false;
};

}  // namespace game
