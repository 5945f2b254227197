/*
 * Binds the named children of a view once and then serves them by name. ReadItems checks the
 * layout's list and passes it to SetItems, Init resolves each item to an object and perhaps a
 * component, and GetObj and the Set methods read the resulting table through Lookup. Init has to
 * run before those lookups, since the table is empty until then. Lookup checks again that the
 * object and component still exist, because either may be gone since binding.
 */
#include "game/ui/prefab_binder.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/assets/component_properties.h"
#include "engine/assets/component_registry.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace game {

namespace {

constexpr std::string_view kObjectKind = "GameObject";

struct PrefixKind {
  std::string_view prefix;
  std::string_view kind;
};

// The kinds the game's names carry as their prefix.
constexpr std::array<PrefixKind, 10> kPrefixKinds{{
    {"Button_", "Button"},
    {"TMP_", "Text"},
    {"GameObj_", kObjectKind},
    {"GameObject_", kObjectKind},
    {"RecTrans_", "RectTransform"},
    {"Animator_", "Animator"},
    {"Image_", "Image"},
    {"Img_", "Image"},
    {"Toggle_", "Toggle"},
    {"ParticleSystem_", "ParticleSystem"},
}};

// An explicit kind wins over the prefix: "Img_Icon" gives "Image", but with kind "Button" it gives
// "Button". The result may point into `item`, so it must not outlive it.
std::string_view KindOf(const PrefabBinder::Item& item) {
  if (!item.kind.empty()) return item.kind;
  for (const PrefixKind& p : kPrefixKinds)
    if (item.name.starts_with(p.prefix)) return p.kind;
  return kObjectKind;
}

// The entries are gathered in a local list and handed over only when all of them pass, so one bad
// entry leaves the binder's items unchanged.
void ReadItems(PrefabBinder& binder, engine::ComponentProperties& props) {
  if (!props.Has("items")) return;
  const nlohmann::json& list = props.ReadRaw("items");
  if (!list.is_array()) return props.Fail("items", "must be an array of {name, path, kind}");
  std::vector<PrefabBinder::Item> items;
  for (const nlohmann::json& entry : list) {
    bool shaped = entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
                  !entry["name"].get<std::string>().empty() && entry.contains("path") &&
                  entry["path"].is_string();
    // Unknown keys are rejected, so a misspelled "knd" is reported instead of being ignored.
    // `shaped` is tested first because key() throws when the entry is not an object.
    for (auto it = entry.begin(); shaped && it != entry.end(); ++it)
      shaped = it.key() == "name" || it.key() == "path" ||
               (it.key() == "kind" && it.value().is_string());
    if (!shaped)
      return props.Fail("items", "holds " + entry.dump() +
                                     ", which is not {\"name\": text, \"path\": text} with an "
                                     "optional \"kind\" text");
    items.push_back({entry["name"].get<std::string>(), entry["path"].get<std::string>(),
                     entry.value("kind", std::string())});
  }
  binder.SetItems(std::move(items));
}

}  // namespace

void PrefabBinder::Register(engine::ComponentRegistry& registry) {
  registry.Register<PrefabBinder>("PrefabBinder", ReadItems);
}

void PrefabBinder::SetItems(std::vector<Item> items) {
  if (!initialized_) items_ = std::move(items);
}

bool PrefabBinder::Init(std::string_view viewName) {
  if (initialized_) return initOk_;
  // Set before any binding, so a failed Init is not retried and later calls return the same false.
  initialized_ = true;
  initOk_ = true;
  const std::string view = "View \"" + std::string(viewName) + "\": ";
  for (const Item& item : items_) {
    const std::string child = "child \"" + item.name + "\" (path \"" + item.path + "\")";
    // With the names A, B, A, C, the first A and B are bound and C is not. Only bound names count
    // as taken: if the first A was missing, the second is still tried.
    if (objects_.count(item.name) != 0) {
      engine::LogError(view + "name \"" + item.name +
                       "\" is bound twice; the items after it stay unbound");
      initOk_ = false;
      break;
    }
    engine::GameObject* object = item.path.empty() ? &gameObject() : gameObject().Find(item.path);
    if (!object) {
      engine::LogError(view + child + " is missing");
      initOk_ = false;
      continue;
    }
    const std::string_view kind = KindOf(item);
    engine::Component* component = nullptr;
    // An object item keeps a null component, which is how GetObj tells it from a component item.
    if (kind != kObjectKind) {
      component = object->GetComponent(kind);
      if (!component) {
        engine::LogError(view + child + " is not a " + std::string(kind));
        initOk_ = false;
        continue;
      }
    }
    objects_.emplace(item.name, Bound{object->id(), object, component});
  }
  // Lookups use only objects_, so the list is no longer needed.
  items_.clear();
  items_.shrink_to_fit();
  return initOk_;
}

// GetObj also returns null for a name bound as something else, in which case its mismatch error is
// logged before this one.
engine::ui::Text* PrefabBinder::SetText(std::string_view name, std::string_view text) const {
  auto* label = GetObj<engine::ui::Text>(name);
  if (!label) {
    engine::LogError("PrefabSlot SetText Error, obj is null: " + std::string(name));
    return nullptr;
  }
  label->SetText(text);
  return label;
}

engine::ui::Button* PrefabBinder::SetButton(std::string_view name,
                                            std::function<void()> action) const {
  auto* button = GetObj<engine::ui::Button>(name);
  if (!button) {
    engine::LogError("PrefabSlot SetButton Error, obj is null: " + std::string(name));
    return nullptr;
  }
  button->AddClickListener(std::move(action));
  return button;
}

engine::ui::Toggle* PrefabBinder::SetToggle(std::string_view name,
                                            std::function<void(bool)> action) const {
  auto* toggle = GetObj<engine::ui::Toggle>(name);
  if (!toggle) {
    engine::LogError("PrefabSlot SetToggle Error, obj is null: " + std::string(name));
    return nullptr;
  }
  toggle->AddValueChangedListener(std::move(action));
  return toggle;
}

engine::GameObject* PrefabBinder::FindObject(std::string_view name) const {
  return gameObject().FindInDescendants(name);
}

const PrefabBinder::Bound* PrefabBinder::Lookup(std::string_view name) const {
  if (name.empty()) return nullptr;
  const auto it = objects_.find(name);
  if (it == objects_.end()) return nullptr;
  const Bound& bound = it->second;
  // The id is checked before bound.object is dereferenced, since the pointer may be stale; a
  // different object under that id, or none, counts as unbound.
  if (world().FindById(bound.objectId) != bound.object) return nullptr;
  if (bound.component) {
    const auto& components = bound.object->components();
    // Only addresses are compared, so a component that has been removed is never accessed.
    const bool present = std::any_of(components.begin(), components.end(),
                                     [&](const auto& c) { return c.get() == bound.component; });
    if (!present) return nullptr;
  }
  return &bound;
}

void PrefabBinder::ReportMismatch(std::string_view name) {
  engine::LogError("PrefabBinder GetObj name = " + std::string(name));
}

}  // namespace game
