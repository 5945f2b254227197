#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers for layout files the screens around the board and their parts: VOQLoadingView,
// VOQMainView, VOQCutScenesView, VOQGameView and VOQToastView (each under its class name, the
// address of its layout), ComboShow, PropButton and CurrencyToast, and the tutorial's parts.
// False when a name was already taken.
bool RegisterPlayScreens(engine::ComponentRegistry& registry);

}  // namespace game
