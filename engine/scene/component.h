#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Collider2D;
class World;

// Behaviour attached to a scene object. The world calls the hooks in a fixed order: Awake when
// added, OnEnable whenever it becomes active and enabled, Start once before its first Update,
// Update and LateUpdate each frame while active and enabled, OnDisable, and OnDestroy when its
// object is destroyed.
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  World& world() const;
  // The simple type name, without namespaces ("GameScene").
  const std::string& TypeName() const { return typeName_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults tell the world the component has none, so it stops calling them.
  virtual void Update() { hasUpdate_ = false; }
  virtual void LateUpdate() { hasLateUpdate_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Called, once asked for with SetNotifyTransform, whenever the world transform of the object
  // may have changed: a transform of the object or of a parent was set, or the object moved
  // under another parent. It runs inside the setter, so it must only take note (not add or
  // remove components or objects, nor set transforms).
  virtual void OnTransformChanged() {}
  void SetNotifyTransform(bool notify) { notifyTransform_ = notify; }

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool started_ = false;
  bool awake_ = false;
  bool live_ = false;  // inside OnEnable .. OnDisable
  bool notifyTransform_ = false;
  bool hasUpdate_ = true;
  bool hasLateUpdate_ = true;
  // Positions in the world's lists: of every component, of those to update, to late-update.
  size_t updateIndex_ = 0;
  size_t frameIndex_ = 0;
  size_t lateIndex_ = 0;
};

// "game::GameScene" -> "GameScene"; used for the type name of components.
std::string SimpleTypeName(const char* mangled);

}  // namespace engine
