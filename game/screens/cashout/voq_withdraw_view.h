#pragma once

#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "game/ui/view.h"
#include "sdk/core/delegate.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class WithdrawItem;

// The cash-out screen, a popup: the cash balance, the selected payment account and one card per
// configured tier, each running its own state machine (WithdrawItem). Opening it also sends
// again any payout that is still waiting for the backend's decision. On the first visit after
// the currency bar's cash-out guide, before any cash-out, a guide points at the first card.
class VOQWithdrawView : public GGView {
 public:
  // Open the lucky wheel when this screen closes (a tier that pops it was cashed out).
  static inline bool ShowWheelView = false;

  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;
  // Closes the screen, then opens the lucky wheel once when a cash-out asked for it.
  void Close() override;

  const std::vector<WithdrawItem*>& cards() const { return cards_; }

 protected:
  void OnDestroy() override;

 private:
  void RefreshCash();
  void ShowFireworks();
  // The cash-out guide's second step, over the first card's condition rectangle.
  engine::Routine GuideRoutine(uint64_t targetId);

  engine::ui::Text* cashText_ = nullptr;
  engine::GameObject* fireworks_ = nullptr;
  std::vector<WithdrawItem*> cards_;
  VOQ::Delegate<> refreshCash_ = VOQ::Delegate<>::Bind<&VOQWithdrawView::RefreshCash>(this);
  VOQ::Delegate<> fireworksListener_ = VOQ::Delegate<>::Bind<&VOQWithdrawView::ShowFireworks>(this);
};

}  // namespace game
