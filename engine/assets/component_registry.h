#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_properties.h"
#include "engine/scene/game_object.h"

namespace engine {

// Component types that object tree files may name, each with the factory that adds it to an
// object and applies its properties. Each module registers its own types at start-up.
class ComponentRegistry {
 public:
  // Adds the component to the object and reads its properties.
  using Factory = std::function<void(GameObject&, ComponentProperties&)>;

  // False (and nothing changes) when the name is taken.
  bool Register(std::string typeName, Factory factory);
  // The usual case: a default-constructed T whose properties `apply` reads.
  template <class T>
  bool Register(std::string typeName, std::function<void(T&, ComponentProperties&)> apply) {
    return Register(std::move(typeName),
                    [apply = std::move(apply)](GameObject& object, ComponentProperties& props) {
                      T& component = object.AddComponent<T>();
                      if (apply) apply(component, props);
                    });
  }

  bool Contains(std::string_view typeName) const;
  // Adds a `typeName` component to `object` with `properties` (an object, or null for none).
  // Returns empty on success, otherwise what was wrong with the type or its properties.
  // References in the properties are resolved at once, with `object` as the tree's root.
  std::string Create(std::string_view typeName, GameObject& object,
                     const nlohmann::json& properties) const;
  // The same, leaving the references for the caller to resolve once its tree is complete.
  std::string Create(std::string_view typeName, GameObject& object,
                     const nlohmann::json& properties,
                     std::vector<PendingReference>& references) const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
