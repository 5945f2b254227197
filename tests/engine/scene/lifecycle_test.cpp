/*
 * Records the hooks that components receive and compares the whole sequence with the expected one,
 * so a missing, extra or misplaced call fails the test. Recorder components write into an event
 * list owned by the test, while the test creates, switches, ticks and destroys objects. Take
 * empties the list between steps, so each check covers only what happened since the last one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Writes "<label>.<hook>" for every hook the world calls; Update can run a test's action.
class Recorder : public Component {
 public:
  // Only a reference to the list is kept, so the list must outlive the component, whose last hooks
  // still write to it.
  Recorder(Events& events, std::string label) : events_(events), label_(std::move(label)) {}

  std::function<void()> onUpdate;
  bool removeSelfInUpdate = false;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    // Checked before onUpdate, and followed by a return, because onUpdate is a member and may not
    // be read once the component has been removed.
    if (removeSelfInUpdate) {
      gameObject().RemoveComponent(*this);  // this is gone now
      return;
    }
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { events_.push_back(label_ + "." + hook); }

  Events& events_;
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  Recorder& Add(GameObject& object, const std::string& label) {
    return object.AddComponent<Recorder>(events, label);
  }
  // Hands out the events so far and leaves an empty list behind. Called without using the result,
  // it drops the events of the setup.
  Events Take() { return std::exchange(events, {}); }

  // Declared before world, so it is destroyed after it: the hooks that run while the world is torn
  // down still find a live list.
  Events events;
  World world;
};

TEST_F(LifecycleTest, HooksRunInOrderOverAComponentsLife) {
  GameObject& object = world.CreateObject("A");
  // Copied now, because object may not be used after the frame that destroys it.
  const uint64_t id = object.id();
  Add(object, "a");
  // Both hooks run inside AddComponent, before any frame; Start waits for the first tick.
  EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable"}));

  world.Tick(0.1);
  EXPECT_EQ(Take(), (Events{"a.Start", "a.Update", "a.LateUpdate"}));
  world.Tick(0.1);
  EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate"}));

  world.Destroy(object);
  EXPECT_TRUE(Take().empty());  // nothing happens until the end of the frame
  world.Tick(0.1);
  // An object marked for destruction still gets its full frame, and only then the two closing
  // hooks.
  EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(world.FindById(id), nullptr);
  world.Tick(0.1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ComponentAddedInactiveWaitsForActivationToStart) {
  GameObject& object = world.CreateObject("A");
  object.SetActive(false);
  Add(object, "a");
  // Awake does not depend on the object being active, but OnEnable does.
  EXPECT_EQ(Take(), (Events{"a.Awake"}));
  world.Tick(0.1);
  EXPECT_TRUE(Take().empty());

  object.SetActive(true);
  world.Tick(0.1);
  EXPECT_EQ(Take(), (Events{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsOnceAcrossDisableAndEnable) {
  GameObject& object = world.CreateObject("A");
  Recorder& a = Add(object, "a");
  world.Tick(0.1);
  Take();

  a.SetEnabled(false);
  world.Tick(0.1);
  a.SetEnabled(true);
  world.Tick(0.1);
  // The frame ticked while disabled adds nothing, and no second Start follows OnEnable, because
  // Start already ran in the first frame.
  EXPECT_EQ(Take(), (Events{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));
  EXPECT_TRUE(a.IsActiveAndEnabled());
}

TEST_F(LifecycleTest, SetActivePropagatesThroughChildren) {
  GameObject& root = world.CreateObject("Root");
  GameObject& child = world.CreateObject("Child", &root);
  GameObject& grandchild = world.CreateObject("Grandchild", &child);
  Add(root, "root");
  Add(child, "child");
  Recorder& g = Add(grandchild, "grand");
  Take();

  root.SetActive(false);
  // The parent's components come before those of its children, level by level down this chain.
  EXPECT_EQ(Take(), (Events{"root.OnDisable", "child.OnDisable", "grand.OnDisable"}));
  EXPECT_FALSE(grandchild.activeInHierarchy());
  EXPECT_TRUE(grandchild.activeSelf());

  // A child switched off on its own stays off when its parent comes back, and a disabled
  // component stays disabled.
  child.SetActive(false);
  g.SetEnabled(false);
  // Both were already inactive through root, so changing their own flags alters nothing that a
  // hook would report.
  EXPECT_TRUE(Take().empty());
  root.SetActive(true);
  EXPECT_EQ(Take(), (Events{"root.OnEnable"}));

  child.SetActive(true);
  EXPECT_EQ(Take(), (Events{"child.OnEnable"}));
  // The last of three conditions: the ancestors are active, the object is active and now the
  // component is enabled, so OnEnable runs at once.
  g.SetEnabled(true);
  EXPECT_EQ(Take(), (Events{"grand.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyImmediateReleasesTheSubtreeAtOnce) {
  GameObject& root = world.CreateObject("Root");
  GameObject& child = world.CreateObject("Child", &root);
  Add(root, "root");
  Add(child, "child");
  const uint64_t childId = child.id();
  Take();

  world.DestroyImmediate(root);
  // The whole subtree is disabled before the first OnDestroy, so no component in it is still
  // enabled when another is destroyed.
  EXPECT_EQ(Take(),
            (Events{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
  EXPECT_EQ(world.FindById(childId), nullptr);
  EXPECT_TRUE(world.activeScene().roots().empty());
  world.Tick(0.1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject& object = world.CreateObject("A");
  Recorder& a = Add(object, "a");
  Take();
  // Adds b while the frame is running over the components.
  a.onUpdate = [&] { Add(object, "b"); };
  world.Tick(0.1);
  // Cleared so that the second frame does not add another b.
  a.onUpdate = nullptr;
  EXPECT_EQ(Take(), (Events{"a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  world.Tick(0.1);
  // b was awake at once but got neither Update nor LateUpdate in the frame that added it. Now its
  // Start comes right before its own Update, after a's Update, not in a separate pass ahead of all
  // updates.
  EXPECT_EQ(Take(), (Events{"a.Update", "b.Start", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsDestroyedDuringUpdateAreSkippedFromThen) {
  GameObject& first = world.CreateObject("First");
  GameObject& second = world.CreateObject("Second");
  GameObject& third = world.CreateObject("Third");
  Recorder& a = Add(first, "a");
  Add(second, "b");
  Add(third, "c");
  world.Tick(0.1);
  Take();

  // a removes b's object at once and c's at the end of the frame; b never updates again, c
  // still finishes this frame.
  a.onUpdate = [&] {
    world.DestroyImmediate(second);
    world.Destroy(third);
  };
  world.Tick(0.1);
  // The action refers to second and third, which no longer exist after this frame, so it must not
  // run again.
  a.onUpdate = nullptr;
  // c follows b in the update order and still gets its turn, so taking b out in mid-frame does not
  // make the loop skip a neighbour.
  EXPECT_EQ(Take(), (Events{"a.Update", "b.OnDisable", "b.OnDestroy", "c.Update", "a.LateUpdate",
                            "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));

  // A component removed from its object during its own update.
  Recorder& d = Add(first, "d");
  // Uses up d's Start, so the next frame shows only the removal.
  world.Tick(0.1);
  Take();
  d.removeSelfInUpdate = true;
  world.Tick(0.1);
  // The closing hooks run inside d's Update, and d gets no LateUpdate, while a goes on as usual.
  EXPECT_EQ(Take(), (Events{"a.Update", "d.Update", "d.OnDisable", "d.OnDestroy", "a.LateUpdate"}));
  EXPECT_EQ(first.components().size(), 1u);
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesSceneReplacement) {
  GameObject& kept = world.CreateObject("Kept");
  GameObject& keptChild = world.CreateObject("KeptChild", &kept);
  GameObject& lost = world.CreateObject("Lost");
  Add(keptChild, "kept");
  Add(lost, "lost");
  world.DontDestroyOnLoad(keptChild);  // moves the whole root
  Take();

  world.ReplaceActiveScene("Next");
  EXPECT_EQ(Take(), (Events{"lost.OnDisable", "lost.OnDestroy"}));
  EXPECT_EQ(world.activeScene().name(), "Next");
  EXPECT_TRUE(world.activeScene().roots().empty());
  // Must hold before roots()[0] is read below, hence the assertion that ends the test.
  ASSERT_EQ(world.persistentScene().roots().size(), 1u);
  EXPECT_EQ(world.persistentScene().roots()[0].get(), &kept);
  EXPECT_EQ(keptChild.scene(), &world.persistentScene());

  world.Tick(0.1);
  // Start was still pending when the object changed scenes, and neither the move nor the
  // replacement lost it.
  EXPECT_EQ(Take(), (Events{"kept.Start", "kept.Update", "kept.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectUnparentedInThePersistentSceneStaysThere) {
  GameObject& manager = world.CreateObject("Manager");
  world.DontDestroyOnLoad(manager);
  GameObject& part = world.CreateObject("Part", &manager);
  Add(part, "part");
  Take();

  // The part becomes a root of the scene it is in, not of the active one. Otherwise the
  // replacement below would destroy it.
  part.SetParent(nullptr);
  EXPECT_EQ(part.scene(), &world.persistentScene());
  world.ReplaceActiveScene("Next");
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(world.persistentScene().roots().size(), 2u);
}

TEST_F(LifecycleTest, WorldTeardownDestroysEveryObject) {
  Events teardown;
  {
    World local;
    local.CreateObject("A").AddComponent<Recorder>(teardown, "a");
    GameObject& b = local.CreateObject("B");
    local.DontDestroyOnLoad(b);
    b.AddComponent<Recorder>(teardown, "b");
    // Drops the Awake and OnEnable events, leaving only what the end of the block causes.
    teardown.clear();
  }
  // The active scene is taken down completely before the persistent one, so a gets both hooks
  // before b gets its first.
  EXPECT_EQ(teardown, (Events{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
}

}  // namespace
}  // namespace engine
