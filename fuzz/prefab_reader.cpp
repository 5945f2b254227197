// Object tree files: any text either reads as a tree or fails with a message, never crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/component_registry.h"
#include "engine/assets/json_text.h"
#include "engine/assets/prefab.h"

namespace {

struct Plain : engine::Component {};

const engine::ComponentRegistry& Registry() {
  static const engine::ComponentRegistry registry = [] {
    engine::ComponentRegistry r;
    r.Register<Plain>("Plain", nullptr);
    return r;
  }();
  return registry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const nlohmann::json json = engine::ParseJsonText(text, error);
  if (!error.empty()) return 0;
  engine::PrefabNode root;
  if (!engine::ReadPrefabNode(json, Registry(), root, error) && error.empty()) __builtin_trap();
  return 0;
}
