#pragma once

#include <cstdint>
#include <string>

#include "game/ui/view.h"

namespace game {

// The start screen over the board: one play button, which plays "click" and closes the view,
// leaving the in-game bar and the board.
class VOQMainView : public GGView {
 public:
  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;

 private:
  void OnPlayClicked();
};

}  // namespace game
