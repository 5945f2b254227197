#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/world.h"

namespace engine {

// Names one started routine. An empty handle (or one of a routine that ended) names nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

// Runs the routines of one world. It registers itself as the world's RoutineRunner service and
// resumes every routine whose wait is over in the Routines phase of each frame (after Update,
// before tweens), in the order they were started.
//
// Every routine has an owner, a component or a game object. A routine ends when its body
// returns, when it is stopped, when its owner's object is destroyed or becomes inactive, when
// its owning component is removed, or when an exception leaves it (logged as an error naming
// the owner). An ended routine's frames are destroyed and never resumed again. Stopping is
// safe from anywhere, also from inside a routine: a routine stopped while its code runs goes
// on to its next co_await and is destroyed there.
//
// Destroy the runner before its world.
class RoutineRunner {
 public:
  explicit RoutineRunner(World& world);
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine at once up to its first wait, then once per frame as its waits allow.
  // On an owner whose object is inactive the routine does not run; an error names the object
  // and the handle is empty.
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  RoutineHandle StartRoutine(GameObject& owner, Routine routine);

  void StopRoutine(RoutineHandle handle);
  // The routines this component started.
  void StopAllRoutines(const Component& owner);
  // The routines started on this object or on any of its components.
  void StopAllRoutines(const GameObject& owner);

  bool IsRunning(RoutineHandle handle) const;

 private:
  struct Entry {
    uint64_t id = 0;
    Routine::Handle root;  // null once ended
    uint64_t objectId = 0;
    const Component* component = nullptr;  // null when the object itself owns the routine
    std::string ownerName;                 // for error messages, kept in case the owner is gone
  };

  RoutineHandle Start(GameObject& object, const Component* component, Routine routine);
  void ResumeReady();
  // Runs the routine's code from where it waits until it suspends again or ends.
  void Run(size_t index);
  bool OwnerIsGone(const Entry& entry) const;
  void Stop(size_t index);
  void End(size_t index);
  void LogException(const Entry& entry, const std::exception_ptr& exception) const;
  // Position of the live routine with this handle, or entries_.size() when there is none.
  size_t IndexOf(RoutineHandle handle) const;

  World& world_;
  World::HookId phaseHook_ = 0;
  World::HookId destroyListener_ = 0;
  uint64_t nextId_ = 1;
  std::vector<Entry> entries_;  // in start order, so sorted by id; ended ones until compacted
  bool hasEnded_ = false;
};

// Shorthands through the owner's world's runner; without a runner, starting logs an error.
RoutineHandle StartRoutine(Component& owner, Routine routine);
RoutineHandle StartRoutine(GameObject& owner, Routine routine);
void StopRoutine(const World& world, RoutineHandle handle);
void StopAllRoutines(const Component& owner);
void StopAllRoutines(const GameObject& owner);

}  // namespace engine
