/*
 * Checks which transform changes are reported to components that asked for them, and how
 * components without Update share a frame with those that have it. The first test runs a table of
 * changes and counts the notifications each one causes. The second logs hooks over three frames
 * and compares the whole log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace engine {
namespace {

// Counts the transform changes its object hears of, once it asked for them.
class TransformWatcher : public Component {
 public:
  explicit TransformWatcher(bool notify) { SetNotifyTransform(notify); }
  int changes = 0;

 protected:
  void OnTransformChanged() override { ++changes; }
};

TEST(TransformNotifyTest, OwnParentsAndReparentingChangesReachWatchersOnly) {
  World world;
  GameObject& root = world.CreateObject("Root");
  GameObject& child = world.CreateObject("Child", &root);
  GameObject& other = world.CreateObject("Other");
  auto& watcher = child.AddComponent<TransformWatcher>(true);
  auto& deaf = child.AddComponent<TransformWatcher>(false);

  struct Case {
    const char* what;
    std::function<void()> change;
    int expected;
  };
  // The cases run in order and build on one another. The second repeats the value the first one
  // set, and the last has no effect only because the case before it moved child away from root.
  const Case cases[] = {
      {"own position",
       [&] {
         child.SetLocalPosition({1, 0, 0});
       },
       1},
      {"same position again",
       [&] {
         child.SetLocalPosition({1, 0, 0});
       },
       0},
      {"world position",
       [&] {
         child.SetPosition({2, 0, 0});
       },
       1},
      {"own scale",
       [&] {
         child.SetLocalScale({2, 2, 1});
       },
       1},
      {"parent's rotation",
       [&] {
         root.SetEulerAngles({0, 0, 30});
       },
       1},
      {"parent's position",
       [&] {
         root.SetLocalPosition({0, 5, 0});
       },
       1},
      {"moved under another parent", [&] { child.SetParent(&other, false); }, 1},
      {"an unrelated object",
       [&] {
         root.SetLocalPosition({0, 6, 0});
       },
       0},
  };
  for (const Case& c : cases) {
    // The counter is never reset, so each case is judged by its difference.
    const int before = watcher.changes;
    c.change();
    EXPECT_EQ(watcher.changes - before, c.expected) << c.what;
  }
  // On the same object and through the same changes, the component that did not ask hears nothing.
  EXPECT_EQ(deaf.changes, 0);
}

// Logs Start and Update; the plain one has neither Update nor LateUpdate of its own.
class Plain : public Component {
 public:
  explicit Plain(std::vector<std::string>& log) : log_(log) {}

 protected:
  void Start() override { log_.push_back("Start plain"); }

 private:
  std::vector<std::string>& log_;
};
class Updating : public Component {
 public:
  explicit Updating(std::vector<std::string>& log) : log_(log) {}

 protected:
  void Update() override { log_.push_back("Update"); }
  void LateUpdate() override { log_.push_back("LateUpdate"); }

 private:
  std::vector<std::string>& log_;
};

TEST(TransformNotifyTest, ComponentsWithoutUpdateStartOnceAndLeaveTheOthersRunning) {
  std::vector<std::string> log;
  World world;
  GameObject& o = world.CreateObject("O");
  o.AddComponent<Plain>(log);
  o.AddComponent<Updating>(log);
  // Added after the Updating component, so its place in the frame is behind that one's Update.
  auto& late = o.AddComponent<Plain>(log);
  late.SetEnabled(false);  // starts only once enabled
  world.Tick(0.1);
  world.Tick(0.1);
  late.SetEnabled(true);
  world.Tick(0.1);
  // Frame one gives the first three entries and frame two the next two, with no second Start. In
  // frame three the late component starts in its own place, after Update and before LateUpdate.
  EXPECT_EQ(log, (std::vector<std::string>{"Start plain", "Update", "LateUpdate", "Update",
                                           "LateUpdate", "Update", "Start plain", "LateUpdate"}));
}

}  // namespace
}  // namespace engine
