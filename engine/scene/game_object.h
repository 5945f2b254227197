#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;
class World;

// A node of the scene tree: name, tag, active flag, a local transform (position, Euler angles in
// degrees, scale), components and children. Objects are owned by their parent, or by their
// scene when they are roots; they are created and destroyed through the world.
class GameObject {
 public:
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }
  uint64_t id() const { return id_; }

  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  // True once Destroy was called; the object goes away at the end of the frame.
  bool IsDestroying() const { return destroying_; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const { return children_[index].get(); }
  // Moves this object under `parent` (nullptr: to the root of its scene). With
  // `keepWorldPosition` the world transform is kept, otherwise the local one.
  void SetParent(GameObject* parent, bool keepWorldPosition = true);
  // A direct child by name, or a descendant by a "/"-separated path of names.
  GameObject* Find(std::string_view path) const;
  // The first descendant (depth first, this object included) with this name.
  GameObject* FindInDescendants(std::string_view name);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);

  // Local transform.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { SetTransformPart(localPosition_, p); }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) { SetTransformPart(localEuler_, e); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { SetTransformPart(localScale_, s); }

  // World transform (2D: rotation about z composes, rotation about x and y does not).
  Affine2D LocalMatrix() const;
  Affine2D WorldMatrix() const;
  Vec3 position() const;
  void SetPosition(Vec3 worldPosition);
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 worldEuler);
  Vec3 lossyScale() const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), typeid(T).name());
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  Component* GetComponent(std::string_view typeName) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& c : children_)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Depth first, this object first.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& c : children_) c->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Removes a component at once (its OnDisable and OnDestroy run).
  void RemoveComponent(Component& component);

 private:
  friend class World;
  friend class Scene;
  GameObject(World& world, std::string name);

  void Attach(std::unique_ptr<Component> component, const char* mangledType);
  void PropagateActive(bool wasActive);
  void SetTransformPart(Vec3& part, Vec3 value) {
    if (part == value) return;
    part = value;
    TransformChanged();
  }
  // Tells the components of this subtree that asked for it that their world transform changed.
  void TransformChanged();

  World* world_;
  Scene* scene_ = nullptr;
  uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_ = Vec3::One();
};

}  // namespace engine
