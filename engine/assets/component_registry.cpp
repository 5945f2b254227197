#include "engine/assets/component_registry.h"

namespace engine {

bool ComponentRegistry::Register(std::string typeName, Factory factory) {
  if (!factory) return false;
  return factories_.emplace(std::move(typeName), std::move(factory)).second;
}

bool ComponentRegistry::Contains(std::string_view typeName) const {
  return factories_.find(typeName) != factories_.end();
}

std::string ComponentRegistry::Create(std::string_view typeName, GameObject& object,
                                      const nlohmann::json& properties) const {
  std::vector<PendingReference> references;
  std::string problem = Create(typeName, object, properties, references);
  for (const PendingReference& reference : references) {
    if (!problem.empty()) break;
    problem = ResolveReference(reference, object, object.name());
  }
  return problem;
}

std::string ComponentRegistry::Create(std::string_view typeName, GameObject& object,
                                      const nlohmann::json& properties,
                                      std::vector<PendingReference>& references) const {
  const auto it = factories_.find(typeName);
  if (it == factories_.end()) return "unknown component type \"" + std::string(typeName) + "\"";
  ComponentProperties reader(typeName, properties);
  it->second(object, reader);
  std::string problem = reader.Finish();
  if (problem.empty())
    for (PendingReference& reference : reader.TakeReferences())
      references.push_back(std::move(reference));
  return problem;
}

}  // namespace engine
