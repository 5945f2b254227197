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
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool started_ = false;
  bool awake_ = false;
  bool live_ = false;       // inside OnEnable .. OnDisable
  size_t updateIndex_ = 0;  // position in the world's update list
};

// "game::GameScene" -> "GameScene"; used for the type name of components.
std::string SimpleTypeName(const char* mangled);

}  // namespace engine
