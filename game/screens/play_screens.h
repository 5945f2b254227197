#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers for layout files the screens around the board and their parts: VOQLoadingView,
// VOQMainView, VOQCutScenesView, VOQGameView and VOQToastView (each under its class name, the
// address of its layout), and ComboShow, PropButton and CurrencyToast. False when a name was
// already taken.
bool RegisterPlayScreens(engine::ComponentRegistry& registry);

}  // namespace game
