/*
 * Pays into the cash currency and leaves the coin animation to a callback, which reports it
 * through the event center.
 */
#include "game/screens/cash_payment.h"

#include "engine/math/vec.h"
#include "engine/scene/world.h"
#include "game/play/currency_manager.h"
#include "game/play/scene_hooks.h"
#include "game/ui/event_center.h"

namespace game {
namespace {
constexpr int kCash = 0;
}  // namespace

void PayCashWithCoinFly(const engine::World& world, CoinFlyLevel level, double amount) {
  const engine::Vec3 start = BoardPointOnCanvas(world, {0, 0, 0});
  // Captures by value, so the callback does not depend on this call's locals.
  CurrencyManager::AddCurrency(kCash, amount, [level, start, amount] {
    EventCenter::TriggerEvent(CoinFlyEvent, level, start, amount);
  });
}

}  // namespace game
