#pragma once

#include <memory>

#include "engine/core/lifetime.h"
#include "game/ui/view.h"

namespace engine {
class Animator;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

// The popup of a lost level: retry the same level (after an interstitial when the pacing allows
// one) or skip to the next through a rewarded video. Its close loads the chosen level.
//
// The popup settles once: while the skip video runs neither button answers, and once a retry or
// a successful skip has started nothing else can; a failed video hands both buttons back.
class VOQLoseView : public GGView {
 public:
  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;
  // Closes the view, then loads the next level when the skip succeeded, else the same one.
  void Close() override;

  bool loadNext() const { return loadNext_; }

 private:
  enum class Phase { Open, WatchingVideo, Closing };

  void OnRetryClicked();
  void OnSkipClicked();
  void SetButtonsInteractable(bool interactable) const;
  // Starts the closing animation towards the given level; only the first call does anything.
  void Finish(bool loadNext);

  engine::ui::Button* retryButton_ = nullptr;
  engine::ui::Button* skipButton_ = nullptr;
  engine::Animator* animator_ = nullptr;
  bool loadNext_ = false;
  Phase phase_ = Phase::Open;
  bool finished_ = false;
  engine::Lifetime lifetime_;
};

}  // namespace game
