#pragma once

#include "game/ui/view.h"

namespace engine {
class Animator;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace game {

// The plain cash collect the lucky wheel opens with the amount its spin landed on: the claim
// pays it with a Level3 coin fly from the world origin, tells the opener BusinessCompleted and
// closes. It pays once.
class VOQCollectCashView : public GGView {
 public:
  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;
  // Shows `amount`; called by the opener once the popup is placed.
  void InitView(double amount);

  double amount() const { return amount_; }

 private:
  void OnClaimClicked();

  engine::ui::Button* claimButton_ = nullptr;
  engine::Animator* animator_ = nullptr;
  double amount_ = 0;
  bool paid_ = false;
};

}  // namespace game
