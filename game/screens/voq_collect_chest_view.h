#pragma once

#include <vector>

#include "engine/tween/tween.h"
#include "game/play/reward_config.h"
#include "game/screens/claim_flow.h"
#include "game/ui/view.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

// The popup of a cleared set of chest tiles. A pointer swings over a row of multiples; the
// claim stops it and pays the rolled reward times the multiple under it (free for the first
// `videoFree` chests, later through a rewarded video), the close pays the reward once (after an
// interstitial when `insSwitch` allows one). It pays once, fires a Level2 coin fly from the
// world origin, and leaves through its animation: "openChest" after a claim, "close" after a
// close.
class VOQCollectChestView : public GGView {
 public:
  static constexpr float kFirstSwingSeconds = 0.8f;
  static constexpr float kSwingSeconds = 1.6f;

  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;
  // Pays reward x multiple as cash; the coin fly starts once the cash is added.
  void SettleReward(float multiple);

  bool needsVideo() const { return needsVideo_; }
  double reward() const { return reward_; }
  // The multiple of the cell under the pointer now.
  float CurrentMultiple() const;

 protected:
  void OnDestroy() override;

 private:
  void Bind();
  void FillMultiples() const;
  void StartPointer();
  void SwingPointer(float from);
  void ShowPointerReward() const;
  void PausePointer() const;
  void OnClaimClicked();
  void OnCloseClicked();
  // Pays and starts the leaving animation named by `trigger`.
  void Finish(float multiple, std::string_view trigger);

  engine::ui::Button* claimButton_ = nullptr;
  engine::ui::Button* closeButton_ = nullptr;
  engine::GameObject* adIcon_ = nullptr;
  engine::Animator* animator_ = nullptr;
  engine::ui::RectTransform* pointer_ = nullptr;
  engine::ui::RectTransform* multiplesRow_ = nullptr;

  ChestReward config_;
  std::vector<float> multiples_;
  double reward_ = 0;
  bool needsVideo_ = false;
  engine::Tween swing_;
  ClaimFlow flow_;
};

}  // namespace game
