#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/ui/view.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The loading screen the boot sequence opens while the SDK starts and the game scene loads: a
// bar that fills over one second again and again, under a loading tip that moves on by one each
// cycle and stays on the last. At the end of the first cycle that finishes after the boot
// sequence set LoadingCompeleted, the view closes itself.
class VOQLoadingView : public GGView {
 public:
  static constexpr float kCycleSeconds = 1.0f;
  static constexpr size_t kTipCount = 10;

  // Set by the boot sequence when loading is done; cleared whenever a loading view is created.
  static inline bool LoadingCompeleted = false;

  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;

  // The bar's fill.
  float fill() const { return fill_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Shows the next tip and empties the bar.
  void BeginCycle();
  void EndCycle();

  engine::ui::Image* fillImage_ = nullptr;
  engine::ui::Text* tipText_ = nullptr;
  std::array<std::string, kTipCount> tips_;
  size_t nextTip_ = 0;
  size_t shownTip_ = 0;
  double elapsed_ = 0;  // seconds into the current cycle
  float fill_ = 0;
  bool cycling_ = false;
};

}  // namespace game
