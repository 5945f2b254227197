/*
 * Tests the World itself: the order of a frame's phases, hooks and listeners that change their own
 * list while it is being run, deferred destruction, services and the current world. Most tests
 * register callbacks that write to local variables, tick the world by hand and check what was
 * written. Callbacks capture those locals by reference, so a test may tick only while they are
 * alive.
 */
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using Events = std::vector<std::string>;

class Updater : public Component {
 public:
  explicit Updater(Events& events) : events_(events) {}

 protected:
  void Update() override { events_.push_back("Update"); }
  void LateUpdate() override { events_.push_back("LateUpdate"); }

 private:
  Events& events_;
};

TEST(WorldTest, FramePhasesRunInFixedOrder) {
  World world;
  Events events;
  // Hooks are added out of order on purpose: the phase decides when each runs.
  const std::pair<FramePhase, const char*> phases[] = {
      {FramePhase::Render, "Render"},     {FramePhase::Tweens, "Tweens"},
      {FramePhase::Input, "Input"},       {FramePhase::LateUpdate, "LateUpdateHook"},
      {FramePhase::Physics, "Physics"},   {FramePhase::Update, "UpdateHook"},
      {FramePhase::Routines, "Routines"},
  };
  for (const auto& [phase, name] : phases)
    world.AddPhaseHook(phase, [&events, label = name] { events.push_back(label); });
  world.CreateObject("A").AddComponent<Updater>(events);

  world.Tick(1.0 / 60);
  // Within the Update and LateUpdate phases the components run first and the hooks after them.
  EXPECT_EQ(events, (Events{"Input", "Update", "UpdateHook", "Routines", "Tweens", "Physics",
                            "LateUpdate", "LateUpdateHook", "Render"}));
}

TEST(WorldTest, HookThatRemovesItselfKeepsRunningSafely) {
  World world;
  std::string seen;
  // Declared ahead of the hook, which captures it by reference: the value is known only when
  // AddPhaseHook returns, well before the first tick reads it.
  World::HookId id = 0;
  // The capture is larger than a small-buffer closure, so it lives on the heap: touching it
  // after removal shows whether removal destroyed the running hook.
  const std::string text(64, 'x');
  id = world.AddPhaseHook(FramePhase::Update, [&world, &id, &seen, text] {
    world.RemovePhaseHook(id);
    seen = text;
  });
  int later = 0;
  world.AddPhaseHook(FramePhase::Update, [&later] { ++later; });

  world.Tick(0.1);
  world.Tick(0.1);
  EXPECT_EQ(seen, text);
  // One run in each frame: removing the hook in front does not make the loop skip this one in the
  // first frame.
  EXPECT_EQ(later, 2);
}

TEST(WorldTest, HookAddedDuringAPhaseRunsFromTheNextFrame) {
  World world;
  int added = 0;
  // Enough hooks in one phase that adding another moves the list in memory.
  for (int i = 0; i < 8; ++i) world.AddPhaseHook(FramePhase::Tweens, [] {});
  const std::string text(64, 'y');
  std::string seen;
  bool once = false;
  world.AddPhaseHook(FramePhase::Tweens, [&, text] {
    // Without the flag, the second frame would add another 16 hooks.
    if (!once) {
      once = true;
      for (int i = 0; i < 16; ++i) world.AddPhaseHook(FramePhase::Tweens, [&added] { ++added; });
    }
    // Reads the capture after the list has grown, so it fails if the running closure was moved or
    // freed along the way.
    seen = text;
  });
  world.Tick(0.1);
  // The new hooks joined the phase that was running, yet must not run in it.
  EXPECT_EQ(added, 0);
  EXPECT_EQ(seen, text);
  world.Tick(0.1);
  EXPECT_EQ(added, 16);
}

TEST(WorldTest, RemovedHookDoesNotRun) {
  World world;
  int runs = 0;
  const World::HookId id = world.AddPhaseHook(FramePhase::Physics, [&runs] { ++runs; });
  world.Tick(0.1);
  world.RemovePhaseHook(id);
  world.Tick(0.1);
  EXPECT_EQ(runs, 1);
}

TEST(WorldTest, DestroyListenersHearEveryObjectOfASubtree) {
  World world;
  Events heard;
  // Reads the name, so the object must still be intact when listeners are called.
  world.AddDestroyListener([&heard](GameObject& o) { heard.push_back(o.name()); });
  // A listener that stops listening on its first call must not make the next one miss it.
  World::HookId once = 0;
  once =
      world.AddDestroyListener([&world, &once](GameObject&) { world.RemoveDestroyListener(once); });
  Events after;
  world.AddDestroyListener([&after](GameObject& o) { after.push_back(o.name()); });

  GameObject& root = world.CreateObject("Root");
  world.CreateObject("Child", &root);
  world.Destroy(root);
  world.Tick(0.1);
  EXPECT_EQ(heard, (Events{"Root", "Child"}));
  // The listener in front removed itself while Root was being reported, so a skipped neighbour
  // would show here as a missing "Root".
  EXPECT_EQ(after, (Events{"Root", "Child"}));
}

TEST(WorldTest, ObjectDestroyedTwiceInAFrameIsReleasedOnce) {
  World world;
  int destroyed = 0;
  world.AddDestroyListener([&destroyed](GameObject&) { ++destroyed; });
  GameObject& object = world.CreateObject("A");
  world.Destroy(object);
  world.Destroy(object);
  // The mark is set at once, while the object itself stays valid until the end of the frame.
  EXPECT_TRUE(object.IsDestroying());
  world.Tick(0.1);
  EXPECT_EQ(destroyed, 1);
}

TEST(WorldTest, ServicesAreFoundByType) {
  struct Audio {};
  World world;
  Audio audio, other;
  EXPECT_EQ(world.Service<Audio>(), nullptr);
  // The world keeps the address under the type. The object stays the caller's, and the same
  // pointer is what Service returns.
  world.RegisterService(&audio);
  EXPECT_EQ(world.Service<Audio>(), &audio);
  // The type matches but the address does not, and both have to.
  world.UnregisterService(&other);  // not the registered one: no effect
  EXPECT_EQ(world.Service<Audio>(), &audio);
  world.UnregisterService(&audio);
  EXPECT_EQ(world.Service<Audio>(), nullptr);
}

TEST(WorldTest, CurrentIsTheNewestLiveWorld) {
  // Holds only while no other World is alive in the process, so a world leaked by another test
  // would fail here.
  EXPECT_EQ(World::Current(), nullptr);
  auto first = std::make_unique<World>();
  EXPECT_EQ(World::Current(), first.get());
  {
    World nested;
    EXPECT_EQ(World::Current(), &nested);
  }
  EXPECT_EQ(World::Current(), first.get());

  // Replacing a world builds the new one before the old one goes: destruction out of order.
  auto second = std::make_unique<World>();
  // The older world goes while the newer one lives, so its destructor must take out only itself
  // and leave the current world alone.
  first.reset();
  EXPECT_EQ(World::Current(), second.get());
  second.reset();
  EXPECT_EQ(World::Current(), nullptr);
}

TEST(WorldTest, LifecycleNotificationsReachLiveComponents) {
  struct Listener : Component {
    std::vector<bool> pauses;
    int quits = 0;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
  };
  World world;
  Listener& listener = world.CreateObject("A").AddComponent<Listener>();
  world.NotifyPause(true);
  world.NotifyPause(false);
  EXPECT_FALSE(world.isQuitting());
  world.NotifyQuit();
  // Each call reaches the component directly, without a tick, and passes its flag through in
  // order.
  EXPECT_EQ(listener.pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(listener.quits, 1);
  EXPECT_TRUE(world.isQuitting());
}

}  // namespace
}  // namespace engine
