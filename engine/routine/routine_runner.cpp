/*
 * Drives coroutines for owners in one world. Start releases a Routine's frame into an entry of
 * entries_ and runs it up to its first wait; after that a phase hook calls ResumeReady, which
 * polls the waits and passes the ready ones to Run. Methods address entries by index, and an ended
 * entry keeps its slot with a null root until ResumeReady compacts the list, so routine code may
 * start or stop others in mid-pass. The free functions at the end forward to the world's runner.
 */
#include "engine/routine/routine_runner.h"

#include <algorithm>
#include <utility>

#include "engine/log/log.h"
#include "engine/routine/routine_owner_guard.h"

namespace engine {

namespace {

std::string OwnerName(const GameObject& object, const Component* component) {
  if (!component) return "'" + object.name() + "'";
  return "'" + object.name() + "' (" + component->TypeName() + ")";
}

// Deactivation is seen through the guard's OnDisable. An object already being destroyed gets
// none: it is gone by the end of the frame, and adding a component to it then could disturb
// the destruction walking its components.
void WatchOwner(GameObject& object) {
  if (object.IsDestroying()) return;
  RoutineOwnerGuard* guard = object.GetComponent<RoutineOwnerGuard>();
  // A disabled guard would get no OnDisable when the object is switched off, so it is enabled
  // again.
  if (!guard)
    object.AddComponent<RoutineOwnerGuard>();
  else if (!guard->enabled())
    guard->SetEnabled(true);
}

// The chain lies inside the coroutine frame, so the reference survives growth of entries_ but not
// End.
detail::RoutineChain& ChainOf(Routine::Handle root) {
  return root.promise().ownChain;
}

}  // namespace

RoutineRunner::RoutineRunner(World& world) : world_(world) {
  world_.RegisterService<RoutineRunner>(this);
  phaseHook_ = world_.AddPhaseHook(FramePhase::Routines, [this] { ResumeReady(); });
  destroyListener_ = world_.AddDestroyListener([this](GameObject& o) { StopAllRoutines(o); });
}

RoutineRunner::~RoutineRunner() {
  world_.RemovePhaseHook(phaseHook_);
  world_.RemoveDestroyListener(destroyListener_);
  world_.UnregisterService<RoutineRunner>(this);
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].root) End(i);
}

RoutineHandle RoutineRunner::StartRoutine(Component& owner, Routine routine) {
  return Start(owner.gameObject(), &owner, std::move(routine));
}

RoutineHandle RoutineRunner::StartRoutine(GameObject& owner, Routine routine) {
  return Start(owner, nullptr, std::move(routine));
}

RoutineHandle RoutineRunner::Start(GameObject& object, const Component* component,
                                   Routine routine) {
  if (!routine.valid()) return {};
  if (!object.activeInHierarchy()) {
    LogError("Routine couldn't be started because the game object '" + object.name() +
             "' is inactive");
    return {};
  }
  WatchOwner(object);
  const Routine::Handle root = routine.release();
  detail::RoutineChain& chain = ChainOf(root);
  // A wait reads its start frame through this pointer, so it must be set before the first run.
  chain.frame = &world_.time();
  chain.waiting = root;
  const uint64_t id = nextId_++;
  entries_.push_back({id, root, object.id(), component, OwnerName(object, component)});
  Run(entries_.size() - 1);
  return {id};
}

void RoutineRunner::StopRoutine(RoutineHandle handle) {
  const size_t index = IndexOf(handle);
  if (index < entries_.size()) Stop(index);
}

void RoutineRunner::StopAllRoutines(const Component& owner) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].component == &owner) Stop(i);
}

void RoutineRunner::StopAllRoutines(const GameObject& owner) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].objectId == owner.id()) Stop(i);
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  const size_t index = IndexOf(handle);
  // False as soon as a stop is requested, even while the routine's code still runs to its next
  // co_await.
  return index < entries_.size() && !ChainOf(entries_[index].root).stopRequested;
}

void RoutineRunner::ResumeReady() {
  const FrameTime& frame = world_.time();
  // Routines started during this pass wait for the next frame anyway; they need no visit.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!entries_[i].root) continue;
    detail::RoutineChain& chain = ChainOf(entries_[i].root);
    // A wait begun in frame 10 is passed over in frame 10 and first polled in frame 11.
    if (chain.waitFrame >= frame.frameCount) continue;
    if (OwnerIsGone(entries_[i])) {
      End(i);
      continue;
    }
    // The wait lives in the routine's frame: a condition that stops its own routine must not
    // have that frame destroyed under it, so it counts as running code.
    bool ready = false;
    chain.running = true;
    try {
      ready = chain.ready(chain.awaitable, frame);
    } catch (...) {
      LogException(entries_[i], std::current_exception());
      chain.stopRequested = true;
    }
    chain.running = false;
    // A stop requested during the poll wins over a wait that is ready.
    if (chain.stopRequested)
      End(i);
    else if (ready)
      Run(i);
  }
  if (hasEnded_) {
    // Erasing waits until the pass is over because it shifts indices; it keeps the order IndexOf
    // searches by.
    std::erase_if(entries_, [](const Entry& e) { return !e.root; });
    hasEnded_ = false;
  }
}

void RoutineRunner::Run(size_t index) {
  const Routine::Handle root = entries_[index].root;
  detail::RoutineChain& chain = ChainOf(root);
  // If an outer routine awaits an inner one that waits, this is the inner one. When it ends, its
  // final suspension continues the outer one inside the same resume call, so root may finish there
  // too.
  const std::coroutine_handle<> from = std::exchange(chain.waiting, {});
  chain.ready = nullptr;
  chain.awaitable = nullptr;
  chain.running = true;
  // The code run here may start routines and reallocate entries_, which is why the entry is looked
  // up by index again afterwards.
  from.resume();
  chain.running = false;
  if (!root.done() && !chain.stopRequested) return;
  if (root.done() && root.promise().exception)
    LogException(entries_[index], root.promise().exception);
  End(index);
}

// The object is looked up by id and the component compared by address without being dereferenced,
// since both may be deleted by now. A disabled component still counts as present.
bool RoutineRunner::OwnerIsGone(const Entry& entry) const {
  const GameObject* object = world_.FindById(entry.objectId);
  if (!object || !object->activeInHierarchy()) return true;
  if (!entry.component) return false;
  const auto& components = object->components();
  return std::none_of(components.begin(), components.end(),
                      [&](const auto& c) { return c.get() == entry.component; });
}

void RoutineRunner::Stop(size_t index) {
  const Routine::Handle root = entries_[index].root;
  if (!root) return;
  // Destroying a coroutine that isn't suspended is undefined, so running code is marked here and
  // ended by Run or ResumeReady once control returns.
  if (ChainOf(root).running)
    ChainOf(root).stopRequested = true;
  else
    End(index);
}

void RoutineRunner::End(size_t index) {
  // Cleared before destroying: the frame's destructors may call back into the runner.
  const Routine::Handle root = std::exchange(entries_[index].root, {});
  hasEnded_ = true;
  // Frames of awaited routines go too, through the Routine objects held in this one.
  root.destroy();
}

void RoutineRunner::LogException(const Entry& entry, const std::exception_ptr& exception) const {
  std::string what = "unknown exception";
  try {
    // An exception_ptr is inspected by rethrowing it; what isn't a std::exception keeps the
    // default text.
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  LogError("Routine on " + entry.ownerName + " stopped by an exception: " + what);
}

size_t RoutineRunner::IndexOf(RoutineHandle handle) const {
  // Ids start at 1 and grow, so the search is binary and an empty handle, id 0, finds nothing.
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), handle.id,
                                   [](const Entry& e, uint64_t id) { return e.id < id; });
  if (it == entries_.end() || it->id != handle.id || !it->root) return entries_.size();
  return static_cast<size_t>(it - entries_.begin());
}

namespace {

RoutineRunner* RunnerOf(const World& world) {
  return world.Service<RoutineRunner>();
}

RoutineHandle NoRunner(const GameObject& object) {
  LogError("No routine runner in the world of '" + object.name() + "'; routine not started");
  return {};
}

}  // namespace

RoutineHandle StartRoutine(Component& owner, Routine routine) {
  RoutineRunner* runner = RunnerOf(owner.world());
  // Without a runner the routine is destroyed unrun along with the parameter.
  return runner ? runner->StartRoutine(owner, std::move(routine)) : NoRunner(owner.gameObject());
}

RoutineHandle StartRoutine(GameObject& owner, Routine routine) {
  RoutineRunner* runner = RunnerOf(owner.world());
  return runner ? runner->StartRoutine(owner, std::move(routine)) : NoRunner(owner);
}

void StopRoutine(const World& world, RoutineHandle handle) {
  if (RoutineRunner* runner = RunnerOf(world)) runner->StopRoutine(handle);
}

void StopAllRoutines(const Component& owner) {
  if (RoutineRunner* runner = RunnerOf(owner.world())) runner->StopAllRoutines(owner);
}

void StopAllRoutines(const GameObject& owner) {
  if (RoutineRunner* runner = RunnerOf(owner.world())) runner->StopAllRoutines(owner);
}

}  // namespace engine
