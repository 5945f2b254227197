#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_time.h"

namespace engine {

// The steps of one frame, always in this order.
enum class FramePhase { Input, Update, Routines, Tweens, Physics, LateUpdate, Render, Count };

// Owns the scenes and runs frames. One world is "current" at a time (the most recently
// constructed one still alive), so behaviours can reach it without being handed it.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();

  // Objects. New objects are roots of the active scene.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Destroys at the end of the frame; the object and its children are disabled at that point.
  void Destroy(GameObject& object);
  // Destroys at once, with every OnDisable and OnDestroy.
  void DestroyImmediate(GameObject& object);
  // Moves a root object into the persistent scene.
  void DontDestroyOnLoad(GameObject& object);
  GameObject* FindById(uint64_t id) const;

  // Scenes.
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return persistent_; }
  // Destroys every object of the active scene and starts an empty one with this name.
  Scene& ReplaceActiveScene(std::string name);
  // Every root of the active and the persistent scene, in that order.
  template <class Fn>
  void ForEachRoot(Fn&& fn) const {
    for (const auto& r : active_->roots_) fn(*r);
    for (const auto& r : persistent_.roots_) fn(*r);
  }
  // The first component of type T on any loaded object, depth first.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachRoot([&](GameObject& r) {
      if (!found) found = r.GetComponentInChildren<T>(includeInactive);
    });
    return found;
  }

  // Frames.
  const FrameTime& time() const { return time_; }
  void SetTimeScale(double scale) { time_.timeScale = scale; }
  void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
  // Runs one frame that lasted `unscaledSeconds` of real time.
  void Tick(double unscaledSeconds);

  using HookId = uint64_t;
  // Systems (input, routines, tweens, physics, render) run inside the frame through hooks.
  HookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
  void RemovePhaseHook(HookId id);
  // Called just before an object is destroyed (routines and tweens stop on it).
  HookId AddDestroyListener(std::function<void(GameObject&)> listener);
  void RemoveDestroyListener(HookId id);

  // Application lifecycle, forwarded to every component of every loaded object.
  void NotifyPause(bool paused);
  void NotifyQuit();
  bool isQuitting() const { return quitting_; }

  // Engine services by type: a system registers itself so components can find it.
  template <class T>
  void RegisterService(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  void UnregisterService(T* service) {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end() && it->second == service) services_.erase(it);
  }
  template <class T>
  T* Service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

 private:
  friend class GameObject;
  friend class Component;

  // Hooks and listeners are held by pointer and removal only marks them, so one that adds or
  // removes hooks while it runs is neither moved nor destroyed under itself. Marked entries are
  // erased once their list is no longer being walked.
  struct Hook {
    HookId id;
    std::function<void()> fn;
    bool removed = false;
  };
  struct DestroyListener {
    HookId id;
    std::function<void(GameObject&)> fn;
    bool removed = false;
  };

  void RegisterComponent(Component& c);
  void UnregisterComponent(Component& c);
  void Enable(Component& c);
  void Disable(Component& c);
  void Release(GameObject& object);  // OnDisable/OnDestroy/listeners for a subtree
  void RunHooks(FramePhase phase);
  void RunUpdates();
  void RunLateUpdates();
  void CompactComponentLists();
  void FlushDestroyed();
  std::unique_ptr<GameObject> Detach(GameObject& object);

  std::unique_ptr<Scene> active_;
  Scene persistent_{"DontDestroyOnLoad"};
  FrameTime time_;
  uint64_t nextObjectId_ = 1;
  HookId nextHookId_ = 1;
  std::unordered_map<uint64_t, GameObject*> objects_;
  // Components in order of addition: every live one, and those still to be started or updated,
  // and late-updated (a component leaves these two once its default Update or LateUpdate ran).
  // Removal leaves a null behind until the end of the frame.
  std::vector<Component*> updatables_;
  std::vector<Component*> updating_;
  std::vector<Component*> lateUpdating_;
  bool updatablesDirty_ = false;
  std::vector<std::unique_ptr<Hook>> hooks_[static_cast<int>(FramePhase::Count)];
  std::vector<std::unique_ptr<DestroyListener>> destroyListeners_;
  int releaseDepth_ = 0;  // Release calls in progress, walking destroyListeners_
  std::vector<uint64_t> pendingDestroy_;
  std::unordered_map<std::type_index, void*> services_;
  bool quitting_ = false;
};

}  // namespace engine
