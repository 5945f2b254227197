#include "sdk/core/delayed_calls.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <utility>

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace VOQ {

namespace {

// `seconds` truncated to whole milliseconds.
double WholeMilliseconds(float seconds) {
  return static_cast<double>(static_cast<long long>(seconds * 1000.0f)) / 1000.0;
}

}  // namespace

void DelayedCalls::Wait(float seconds, std::function<void()> action, std::string_view caller) {
  if (DelayedCalls* calls = OfCurrentWorld(caller))
    calls->After(WholeMilliseconds(seconds), std::move(action));
}

void DelayedCalls::Repeat(float seconds, std::function<bool()> action, std::string_view caller) {
  if (DelayedCalls* calls = OfCurrentWorld(caller))
    calls->Every(WholeMilliseconds(seconds), std::move(action));
}

DelayedCalls* DelayedCalls::OfCurrentWorld(std::string_view caller) {
  engine::World* world = engine::World::Current();
  if (!world) {
    engine::LogError(std::string(caller) + ": no world is running; the action is dropped");
    return nullptr;
  }
  if (auto* calls = world->Service<DelayedCalls>()) return calls;
  engine::GameObject& holder = world->CreateObject("VOQDelayedCalls");
  world->DontDestroyOnLoad(holder);
  return &holder.AddComponent<DelayedCalls>();
}

void DelayedCalls::After(double seconds, std::function<void()> action) {
  const engine::FrameTime& time = world().time();
  pending_.push_back({time.unscaledTime + std::max(0.0, seconds),
                      time.frameCount,
                      nextOrder_++,
                      std::move(action),
                      {},
                      0});
}

void DelayedCalls::Every(double seconds, std::function<bool()> action) {
  const engine::FrameTime& time = world().time();
  const double period = std::max(0.0, seconds);
  pending_.push_back(
      {time.unscaledTime + period, time.frameCount, nextOrder_++, {}, std::move(action), period});
}

void DelayedCalls::Awake() {
  world().RegisterService(this);
}

void DelayedCalls::Update() {
  if (world().isQuitting()) return;
  const engine::FrameTime& time = world().time();
  auto isDue = [&](const Call& c) {
    return c.frame < time.frameCount && c.due <= time.unscaledTime;
  };
  size_t kept = 0;
  for (size_t i = 0; i < pending_.size(); ++i) {
    if (isDue(pending_[i]))
      running_.push_back(std::move(pending_[i]));
    else if (kept++ != i)
      pending_[kept - 1] = std::move(pending_[i]);
  }
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(kept), pending_.end());
  if (running_.empty()) return;
  std::sort(running_.begin(), running_.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // Actions may schedule more; those land in `pending_` and wait for a later frame.
  for (Call& call : running_) {
    bool again = false;
    try {
      if (call.action) call.action();
      if (call.repeat) again = call.repeat();
    } catch (const std::exception& e) {
      engine::LogError(std::string("DelayedCalls: action failed: ") + e.what());
    } catch (...) {
      engine::LogError("DelayedCalls: action failed with an unknown exception");
    }
    if (again) {
      call.due = world().time().unscaledTime + call.period;
      call.frame = time.frameCount;
      call.order = nextOrder_++;
      pending_.push_back(std::move(call));
    }
  }
  running_.clear();
}

void DelayedCalls::OnDestroy() {
  world().UnregisterService(this);
}

}  // namespace VOQ
