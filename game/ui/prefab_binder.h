#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {
class ComponentRegistry;
namespace ui {
class Button;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace game {

// The named children of a view layout. The layout lists them on its root object:
//
//   {"type": "PrefabBinder", "properties": {"items": [
//     {"name": "Button_Close", "path": "Panel/Button_Close"},
//     {"name": "Title", "path": "Panel/Title", "kind": "Text"}]}}
//
// `path` is relative to the binder's object ("" is the object itself). `kind` is the component
// type the child must carry, or "GameObject" for the object itself; without it the kind follows
// the name's prefix ("Button_", "TMP_", "Image_"/"Img_", "Toggle_", "RecTrans_", "Animator_",
// "ParticleSystem_", "GameObj_"/"GameObject_"), and a name with none of them binds the object.
// Init binds every item once, checking that each child exists and carries its kind; the view's
// code then looks children up by name.
class PrefabBinder : public engine::Component {
 public:
  struct Item {
    std::string name;
    std::string path;
    std::string kind;  // empty: from the name's prefix
  };

  // Registers "PrefabBinder" for layout files.
  static void Register(engine::ComponentRegistry& registry);

  // The items to bind; replaced only before Init.
  void SetItems(std::vector<Item> items);
  // Binds the items in order, once (later calls do nothing and answer as the first). A missing
  // or mistyped child is logged as an error naming `viewName` and the item and left unbound; a
  // repeated name stops binding there. False when anything was wrong.
  bool Init(std::string_view viewName);

  // The bound child `name` as T (engine::GameObject for an object item, else its component).
  // Nothing, silently, when the name is empty or not bound; nothing, with the error
  // "PrefabBinder GetObj name = <name>", when it is bound as something else.
  template <class T>
  T* GetObj(std::string_view name) const {
    const Bound* bound = Lookup(name);
    if (!bound) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      if (!bound->component) return bound->object;
    } else {
      if (auto* typed = dynamic_cast<T*>(bound->component)) return typed;
    }
    ReportMismatch(name);
    return nullptr;
  }

  // Sets a bound text label's text; logs "PrefabSlot SetText Error, obj is null: <name>" when
  // there is none.
  engine::ui::Text* SetText(std::string_view name, std::string_view text) const;
  // Adds a click listener to a bound button; each call adds one more.
  engine::ui::Button* SetButton(std::string_view name, std::function<void()> action) const;
  // Adds a value-changed listener to a bound toggle.
  engine::ui::Toggle* SetToggle(std::string_view name, std::function<void(bool)> action) const;

  // Children found without the name table, inactive ones included, in hierarchy order (depth
  // first, the binder's own object first).
  template <class T>
  T* FindComponent() const {
    return gameObject().GetComponentInChildren<T>(true);
  }
  template <class T>
  void FindComponents(std::vector<T*>& out) const {
    gameObject().GetComponentsInChildren(out, true);
  }
  // The first descendant (the binder's object included) with this object name.
  engine::GameObject* FindObject(std::string_view name) const;

 private:
  // Held by object id, and the component checked against the object's list at each lookup, so
  // a child destroyed since binding reads as unbound rather than as freed memory.
  struct Bound {
    uint64_t objectId = 0;
    engine::GameObject* object = nullptr;
    engine::Component* component = nullptr;  // null for an object item
  };

  const Bound* Lookup(std::string_view name) const;
  static void ReportMismatch(std::string_view name);

  std::vector<Item> items_;
  std::map<std::string, Bound, std::less<>> objects_;
  bool initialized_ = false;
  bool initOk_ = false;
};

}  // namespace game
