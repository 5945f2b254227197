#pragma once

#include "engine/assets/component_properties.h"
#include "engine/assets/component_registry.h"
#include "game/ui/view.h"
#include "game/ui/view_root.h"

namespace game {

// Makes view class T a component type of layout files, under its address (its simple type
// name), with the view properties ("cache": keep the layout loaded after the view closes).
// Adding a screen is its layout file, its class and this call. False when the name is taken.
template <class T>
bool RegisterView(engine::ComponentRegistry& registry) {
  return registry.Register<T>(ViewAddress<T>(), [](T& view, engine::ComponentProperties& p) {
    GGView::ReadProperties(view, p);
  });
}

}  // namespace game
