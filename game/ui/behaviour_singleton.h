#pragma once

#include <typeinfo>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace game {

// The base of a game manager that lives as a component on a scene object and exists once.
// Instance() finds the one already placed in a loaded scene, or else creates an object named
// after T's simple type name in the persistent scene, and calls OnSingletonInit once on the
// instance it found or made. Once the application has begun to quit it makes none.
template <class T>
class BehaviourSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (!instance_ && !IsApplicationQuit()) instance_ = FindOrCreate();
    return instance_;
  }
  // True while the current world quits (or is being torn down).
  static bool IsApplicationQuit() {
    const engine::World* world = engine::World::Current();
    return world && world->isQuitting();
  }

  // Destroys the instance's object at the end of the frame.
  virtual void Dispose() { world().Destroy(gameObject()); }

  void OnApplicationQuit() override {
    if (instance_ != this) return;
    instance_ = nullptr;
    world().Destroy(gameObject());
  }

 protected:
  // Called once on the instance, right after Instance() found or created it.
  virtual void OnSingletonInit() {}

  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static T* FindOrCreate() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    T* instance = world->FindObjectOfType<T>();
    if (!instance) {
      engine::GameObject& object = world->CreateObject(engine::SimpleTypeName(typeid(T).name()));
      world->DontDestroyOnLoad(object);
      instance = &object.template AddComponent<T>();
    }
    static_cast<BehaviourSingleton&>(*instance).OnSingletonInit();
    return instance;
  }

  inline static T* instance_ = nullptr;
};

}  // namespace game
