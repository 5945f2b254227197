#pragma once

#include "game/ui/view.h"

namespace engine {
class Animator;
}

namespace game {

// A plain win popup: one button, no reward. Its close loads the next level.
class VOQNormalWinView : public GGView {
 public:
  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;
  // Closes the view, then loads the next level.
  void Close() override;

 private:
  void OnClaimClicked();

  engine::Animator* animator_ = nullptr;
  bool closing_ = false;
};

}  // namespace game
