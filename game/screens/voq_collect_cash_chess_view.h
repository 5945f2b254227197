#pragma once

#include "game/play/reward_config.h"
#include "game/screens/claim_flow.h"
#include "game/ui/view.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace game {

// The popup of a cleared set of cash tiles: a reward rolled from the cash-tile table, paid by
// the claim (free for the first `videoFree` cash tiles, later through a rewarded video) with a
// Level1 coin fly from the world origin. The close forfeits it, after an interstitial when
// `insSwitch` allows one. Once a claim or a close has started no other tap pays.
class VOQCollectCashChessView : public GGView {
 public:
  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;

  bool needsVideo() const { return needsVideo_; }
  double reward() const { return reward_; }

 private:
  void OnClaimClicked();
  void OnCloseClicked();
  void Pay() const;
  void Leave();

  engine::ui::Button* claimButton_ = nullptr;
  engine::ui::Button* closeButton_ = nullptr;
  engine::GameObject* adIcon_ = nullptr;
  engine::Animator* animator_ = nullptr;

  CashTileReward config_;
  double reward_ = 0;
  bool needsVideo_ = false;
  ClaimFlow flow_;
};

}  // namespace game
