#include "sdk/core/main_thread_dispatcher.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/log.h"

namespace VOQ {
namespace {

// Actions run in order from `head`; the vector keeps its capacity between frames so a busy
// steady state posts and drains without touching the heap (beyond what an action captures).
struct ActionQueue {
  std::recursive_mutex mutex;
  std::vector<MainThreadDispatcher::Action> actions;
  size_t head = 0;
};

ActionQueue& Queue() {
  // Never destroyed: worker threads may still post while the process exits.
  static ActionQueue* queue = [] {
    auto* q = new ActionQueue;
    q->actions.reserve(64);
    return q;
  }();
  return *queue;
}

std::atomic<MainThreadDispatcher*> g_instance{nullptr};

}  // namespace

MainThreadDispatcher* MainThreadDispatcher::Instance() {
  return g_instance.load(std::memory_order_acquire);
}

void MainThreadDispatcher::Enqueue(Action action) {
  ActionQueue& q = Queue();
  std::lock_guard lock(q.mutex);
  q.actions.push_back(std::move(action));
}

size_t MainThreadDispatcher::PendingCount() {
  ActionQueue& q = Queue();
  std::lock_guard lock(q.mutex);
  return q.actions.size() - q.head;
}

void MainThreadDispatcher::Awake() {
  g_instance.store(this, std::memory_order_release);
}

void MainThreadDispatcher::OnEnable() {
  hook_ = world().AddPhaseHook(engine::FramePhase::Update, &MainThreadDispatcher::Drain);
}

void MainThreadDispatcher::OnDisable() {
  world().RemovePhaseHook(hook_);
  hook_ = 0;
}

void MainThreadDispatcher::OnDestroy() {
  MainThreadDispatcher* self = this;
  g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void MainThreadDispatcher::Drain() {
  ActionQueue& q = Queue();
  std::lock_guard lock(q.mutex);
  while (q.head < q.actions.size()) {
    // Moved out first: an action that posts may grow (and move) the vector.
    Action action = std::move(q.actions[q.head]);
    ++q.head;
    if (!action) continue;
    try {
      action();
    } catch (const std::exception& e) {
      engine::LogError(std::string("MainThreadDispatcher: action failed: ") + e.what());
      return;
    } catch (...) {
      engine::LogError("MainThreadDispatcher: action failed with an unknown exception");
      return;
    }
  }
  q.actions.clear();
  q.head = 0;
}

}  // namespace VOQ
