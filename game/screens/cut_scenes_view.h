#pragma once

#include <cstdint>
#include <string>

#include "game/ui/view.h"

namespace game {

// The cover the game scene puts over the board on the toast layer while a level loads. Its
// animation (an Animator on the view or below it) calls BackGroundChange once the board is
// hidden (the board's background may change then, every few levels) and ShowEnd at its end;
// ShowEnd tells the opener BusinessCompleted, so the new level is
// laid out, and closes the view.
class VOQCutScenesView : public GGView {
 public:
  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;

  void BackGroundChange();
  // Only the first call does anything: a level is laid out once per cover.
  void ShowEnd();

 private:
  bool ended_ = false;
};

}  // namespace game
