#pragma once

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/assets/prefab.h"
#include "engine/scene/world.h"

namespace engine {

// Builds the object tree of `prefab` under `parent` (nullptr: a root of the active scene).
// The tree is built inactive and activated once complete, so components see their properties
// in OnEnable and Start (Awake runs as each is added, before its properties). When a
// component's properties are wrong, the partial tree is destroyed, `error` names the address,
// file, object and property, and the result is nullptr.
GameObject* InstantiatePrefab(World& world, const ComponentRegistry& registry,
                              const PrefabAsset& prefab, GameObject* parent, std::string& error);

}  // namespace engine
