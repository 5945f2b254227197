#pragma once

#include "game/play/reward_config.h"
#include "game/screens/claim_flow.h"
#include "game/ui/view.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

// The popup of a won level: a cash reward rolled from the win table, offered multiplied (free
// for the first `videoFree` wins, later through a rewarded video) or plain through the close
// button (after an interstitial when `insSwitch` allows one). It pays once, fires the coin fly
// and, when its closing animation ends, loads the next level.
//
// The popup settles once: from the moment a claim or a close has started, no button can pay
// again or open another video; a failed video hands the claim back.
class VOQWinView : public GGView {
 public:
  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;
  // Rolls the reward and prepares the texts and buttons. Called once from Init.
  void InitUI();
  // Pays reward x multiple as cash; the coin fly starts once the cash is added.
  void SettleReward(float multiple);
  // Closes the view, then loads the next level.
  void Close() override;

  bool needsVideo() const { return needsVideo_; }
  double reward() const { return reward_; }
  float multiple() const { return multiple_; }

 private:
  void Bind();
  void OnClaimClicked();
  void OnCloseClicked();
  // Pays and starts the closing animation; the claim flow runs it once.
  void Finish(float multiple);

  engine::ui::Button* claimButton_ = nullptr;
  engine::ui::Button* closeButton_ = nullptr;
  engine::GameObject* adIcon_ = nullptr;
  engine::Animator* animator_ = nullptr;

  bool needsVideo_ = false;
  double reward_ = 0;
  float multiple_ = 1;
  WinReward config_;
  ClaimFlow flow_;
};

}  // namespace game
