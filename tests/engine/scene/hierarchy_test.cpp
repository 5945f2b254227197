/*
 * Builds small object trees in a World and checks how a parent's transform, activity and child
 * order reach the objects below it. The transform tests set local values and read world values
 * back, or the reverse, against numbers worked out by hand. Later tests cover reparenting, lookup
 * by path, name or component type, and sibling order. The fixture creates a new world for each
 * test, so tests built on it share no objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace engine {
namespace {

// Compares each axis with an absolute tolerance, because rotated values pass through sine and
// cosine and rarely land exactly on the expected number. It also serves for angles and scales;
// angles are not wrapped, so 360 would not match 0.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class HierarchyTest : public ::testing::Test {
 protected:
  World world;
};

TEST_F(HierarchyTest, WorldTransformComposesParentRotationAndScale) {
  GameObject& parent = world.CreateObject("Parent");
  parent.SetLocalPosition({10, 0, 1});
  parent.SetLocalEulerAngles({0, 0, 90});
  parent.SetLocalScale({2, 2, 1});
  GameObject& child = world.CreateObject("Child", &parent);
  child.SetLocalPosition({1, 0, 2});
  child.SetLocalEulerAngles({0, 0, 30});
  child.SetLocalScale({3, 0.5f, 1});

  // One unit along the child's x: scaled by 2, turned a quarter, moved to (10, 0).
  ExpectNear(child.position(), {10, 2, 3});
  // Turns about z add up along the chain: 90 + 30 = 120.
  ExpectNear(child.eulerAngles(), {0, 0, 120});
  // Scales multiply axis by axis, 2 * 3 = 6 and 2 * 0.5 = 1, whatever the child's own 30 degrees.
  ExpectNear(child.lossyScale(), {6, 1, 1});

  GameObject& grandchild = world.CreateObject("Grandchild", &child);
  grandchild.SetLocalPosition({0, 2, 0});
  // Child axes: x turned 120 degrees, y 210 degrees; local (0, 2) is 2 * 0.5 * 2 = 2 units
  // along the child's y.
  ExpectNear(grandchild.position(),
             {10 + 2 * std::cos(210 * kDegToRad), 2 + 2 * std::sin(210 * kDegToRad), 3});
}

TEST_F(HierarchyTest, SetPositionPlacesAChildInWorldSpace) {
  GameObject& parent = world.CreateObject("Parent");
  parent.SetLocalPosition({5, 5, 0});
  parent.SetLocalEulerAngles({0, 0, -90});
  parent.SetLocalScale({0.5f, 0.5f, 1});
  GameObject& child = world.CreateObject("Child", &parent);
  child.SetPosition({6, 5, 4});
  ExpectNear(child.position(), {6, 5, 4});
  // The parent's transform is undone in reverse order. The world offset from the parent is (1, 0);
  // turning it back by 90 degrees gives (0, 1), and dividing by the scale 0.5 gives (0, 2). The z
  // scale is 1, so 4 stays 4.
  ExpectNear(child.localPosition(), {0, 2, 4});
}

TEST_F(HierarchyTest, SetParentKeepsWorldTransformOrLocalOnRequest) {
  GameObject& parent = world.CreateObject("Parent");
  parent.SetLocalPosition({3, -2, 0});
  parent.SetLocalEulerAngles({0, 0, 45});
  parent.SetLocalScale({2, 4, 1});

  GameObject& kept = world.CreateObject("Kept");
  kept.SetLocalPosition({1, 1, 5});
  kept.SetLocalEulerAngles({0, 0, 10});
  kept.SetLocalScale({4, 4, 1});
  // Without a second argument the world transform is kept, so the local values have to be
  // recomputed against the parent's offset, turn and uneven scale.
  kept.SetParent(&parent);
  EXPECT_EQ(kept.parent(), &parent);
  ExpectNear(kept.position(), {1, 1, 5});
  ExpectNear(kept.eulerAngles(), {0, 0, 10});
  ExpectNear(kept.lossyScale(), {4, 4, 1});

  GameObject& local = world.CreateObject("Local");
  local.SetLocalPosition({1, 0, 0});
  // Passing false keeps the local values instead, so the object jumps in the world: local x 1
  // becomes 2 units along the parent's 45 degree axis, starting at (3, -2).
  local.SetParent(&parent, false);
  ExpectNear(local.localPosition(), {1, 0, 0});
  ExpectNear(local.position(),
             {3 + 2 * std::cos(45 * kDegToRad), -2 + 2 * std::sin(45 * kDegToRad), 0});

  // Back to the root: the world transform again stays.
  kept.SetParent(nullptr);
  EXPECT_EQ(kept.parent(), nullptr);
  // A root has nothing above it, so its local values equal the world values it had under the
  // parent.
  ExpectNear(kept.localPosition(), {1, 1, 5});
  ExpectNear(kept.localScale(), {4, 4, 1});
  // An object that returns to the root is appended behind the existing roots, here after "Parent".
  EXPECT_EQ(world.activeScene().roots().back().get(), &kept);
}

TEST_F(HierarchyTest, SetParentRefusesACycle) {
  GameObject& a = world.CreateObject("A");
  GameObject& b = world.CreateObject("B", &a);
  GameObject& c = world.CreateObject("C", &b);
  // c sits two levels below a, so this would close the loop a, b, c, a. The next call tries the
  // shortest loop, an object under itself. Both are refused by leaving the tree as it was.
  a.SetParent(&c);
  a.SetParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(c.parent(), &b);
}

TEST_F(HierarchyTest, SetParentUnderAnInactiveParentDisablesComponents) {
  struct Probe : Component {
    int disables = 0;
    void OnDisable() override { ++disables; }
  };
  GameObject& hidden = world.CreateObject("Hidden");
  hidden.SetActive(false);
  GameObject& object = world.CreateObject("Object");
  Probe& probe = object.AddComponent<Probe>();
  // The object's own flag is untouched; it becomes inactive only through its new parent. OnDisable
  // has to run inside this call, since no frame is ticked before the check.
  object.SetParent(&hidden);
  EXPECT_EQ(probe.disables, 1);
  EXPECT_FALSE(probe.IsActiveAndEnabled());
}

TEST_F(HierarchyTest, FindFollowsAPathOfNames) {
  GameObject& root = world.CreateObject("Root");
  GameObject& panel = world.CreateObject("Panel", &root);
  GameObject& button = world.CreateObject("Button_Play", &panel);
  // Created after Panel, so this one is root.child(1) in the table below.
  world.CreateObject("Button_Play", &root);  // same name one level up

  struct Case {
    const char* path;
    GameObject* expected;
  };
  // Each name is matched against direct children only, which is why "Button_Play" gives root's own
  // child and not the one in Panel. An empty name matches nothing, so both the empty path and a
  // doubled slash give null.
  const Case cases[] = {
      {"Panel", &panel},
      {"Panel/Button_Play", &button},
      {"Button_Play", root.child(1)},
      {"Panel/Missing", nullptr},
      {"Missing/Button_Play", nullptr},
      {"Button_Play/Panel", nullptr},
      {"", nullptr},
      {"Panel//Button_Play", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(root.Find(c.path), c.expected) << c.path;

  // Panel's subtree is searched before root's second child, so the deeper button is met first. The
  // search also includes the object it starts from, as the next line shows.
  EXPECT_EQ(root.FindInDescendants("Button_Play"), &button);  // depth first
  EXPECT_EQ(root.FindInDescendants("Root"), &root);
  EXPECT_EQ(root.FindInDescendants("Missing"), nullptr);
}

TEST_F(HierarchyTest, SiblingIndexMovesWithinTheParent) {
  GameObject& root = world.CreateObject("Root");
  for (const char* name : {"a", "b", "c", "d"}) world.CreateObject(name, &root);
  auto order = [&] {
    std::string names;
    for (const auto& c : root.children()) names += c->name();
    return names;
  };
  // The index is the place after the move: taking a out of "abcd" leaves "bcd", and inserting it
  // at 2 gives "bcad".
  root.child(0)->SetSiblingIndex(2);
  EXPECT_EQ(order(), "bcad");
  root.child(3)->SetSiblingIndex(0);
  EXPECT_EQ(order(), "dbca");
  root.child(1)->SetSiblingIndex(99);  // clamped to the last place
  EXPECT_EQ(order(), "dcab");
  EXPECT_EQ(root.Find("a")->SiblingIndex(), 2);
}

TEST_F(HierarchyTest, ComponentsAreFoundByTypeAndName) {
  struct Marker : Component {};
  GameObject& root = world.CreateObject("Root");
  GameObject& child = world.CreateObject("Child", &root);
  Marker& marker = child.AddComponent<Marker>();
  // Marker is declared inside the test body, yet its type name comes back without the enclosing
  // scopes.
  EXPECT_EQ(marker.TypeName(), "Marker");
  EXPECT_EQ(child.GetComponent("Marker"), &marker);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &marker);
  // The search upwards starts at the object itself; the marker is on child, not on a parent.
  EXPECT_EQ(child.GetComponentInParent<Marker>(), &marker);

  child.SetActive(false);
  // Searches pass over inactive objects unless true is given, both below an object and across the
  // world.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &marker);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Marker>(true), &marker);
}

TEST(SimpleTypeNameTest, DropsOuterNamespacesOnly) {
  // Only the first 12 characters, the length of "basic_string", are compared, which leaves the
  // template arguments out.
  EXPECT_EQ(SimpleTypeName(typeid(std::string).name()).substr(0, 12), "basic_string");
  // Namespaces inside the template arguments stay; only those in front of the outer name go. The
  // exact spelling, such as the space between the closing brackets, depends on the standard
  // library and its demangler.
  EXPECT_EQ(SimpleTypeName(typeid(std::vector<engine::Vec3>).name()),
            "vector<engine::Vec3, std::allocator<engine::Vec3> >");
  EXPECT_EQ(SimpleTypeName(typeid(engine::World).name()), "World");
}

}  // namespace
}  // namespace engine
