#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/ui/game_events.h"

namespace engine {
class ComponentRegistry;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class PrefabBinder;

// The cash strip of the in-game bar: the currency icon and the cash balance, and the cash-out
// button that opens the cash-out screen. When a reward raises CoinFlyEvent after paying, the
// amount rolls up from the old balance to the new one; other changes of the balance (a payout)
// show as the currency store announces them. Its object carries a binder of
// "TMP_CurrencyAmount", "Button_CashOut" and "GameObj_Currency".
class CurrencyToast : public engine::Component {
 public:
  static constexpr float kRollSeconds = 1.0f;

  // Registers "CurrencyToast" for layout files (no properties).
  static bool Register(engine::ComponentRegistry& registry);

  // Binds, shows the balance and starts listening; once, by the in-game bar.
  void Init();
  // The exact balance, with the icon.
  void RefreshAmount();
  // CoinFlyEvent: a reward of `amount` has been paid.
  void FlyCoin(CoinFlyLevel level, engine::Vec3 start, double amount);
  // Rolls the shown amount from `from` to `to`, completing a roll still running first.
  void Roll(double from, double to);

 protected:
  void OnDestroy() override;

 private:
  void OnCashOutClicked();

  PrefabBinder* binder_ = nullptr;
  engine::ui::Text* amountText_ = nullptr;
  engine::Tween roll_;
  bool listening_ = false;
};

}  // namespace game
