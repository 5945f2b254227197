#pragma once

#include "game/ui/game_events.h"

namespace engine {
class World;
}

namespace game {

// How a popup pays cash: the currency store adds `amount` (rounded to the cash digits), then the
// coin fly of `level` starts from the world origin, seen as a point of the screen-sized canvas
// the currency bar flies its coins on.
void PayCashWithCoinFly(const engine::World& world, CoinFlyLevel level, double amount);

}  // namespace game
