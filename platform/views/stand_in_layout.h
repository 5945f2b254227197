#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/prefab.h"
#include "engine/scene/world.h"

namespace platform {

// Loads the layout of a stand-in's view, once, as the stand-in is made. The load completes in a
// later frame, when the stand-in may be gone: `loaded` runs only while `alive` still has its
// owner, otherwise the layout is given back at once. A failed load is logged after `failure`.
// Nothing happens in a world without an asset service. Main thread.
void LoadStandInLayout(engine::World& world, std::string address, std::string failure,
                       std::weak_ptr<const void> alive,
                       std::function<void(const engine::PrefabAsset*)> loaded);

// A stand-in's view made from its loaded `layout`: kept across scene loads, its canvas drawn at
// `sortingOrder` over the game. Null while the layout is not loaded, in a world without an asset
// service, or when the loader could not make it (the loader logs why).
engine::GameObject* InstantiateStandInView(engine::World& world, const engine::PrefabAsset* layout,
                                           int sortingOrder);

}  // namespace platform
