#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers every component type the game's object files name: the layout binder, the
// interface widgets, the board, the screens around it and the popups.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
