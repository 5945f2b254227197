/*
 * Checks what a point query on the 2D physics world returns: which colliders, in what order, under
 * which layer mask and with which pose. The tests place tiles with the fixture's helpers, call
 * OverlapPoint or RaycastPoint directly and compare object names. A query needs no frame step
 * before it, since it answers from the state of the objects at that moment.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

using QueriesTest = PhysicsTest;

std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
  std::vector<std::string> names;
  for (const Collider2D* c : colliders) names.push_back(c->gameObject().name());
  return names;
}

TEST_F(QueriesTest, OverlapPointListsCollidersInCreationOrder) {
  // Creation order, not position, depth or the slot a collider reuses.
  Tile("Old", {0.2f, 0}).SetLocalPosition({0.2f, 0, 5});
  GameObject& gone = Tile("Gone", {0, 0});
  Tile("Solid", {0, 0.3f}, false);
  world.DestroyImmediate(gone);
  Tile("New", {-0.2f, 0});
  Tile("Elsewhere", {5, 5});
  std::vector<Collider2D*> found;
  EXPECT_EQ(physics.OverlapPoint({0, 0}, found), 3u);
  EXPECT_EQ(Names(found), (Lines{"Old", "Solid", "New"}));
  // The vector still holds three pointers from the query above, so an empty result shows that a
  // query replaces its output instead of adding to it.
  EXPECT_EQ(physics.OverlapPoint({3, 3}, found), 0u);
  EXPECT_TRUE(found.empty());
}

TEST_F(QueriesTest, LayerMaskFilters) {
  Tile("Zero", {0, 0});
  Tile("Eight", {0, 0}).SetLayer(8);
  Tile("ThirtyOne", {0, 0}).SetLayer(31);
  // Layer 40 has no bit in a 32-bit mask, so no case lists this tile, not even kAllLayers. A shift
  // that wrapped round (40 - 32 = 8) would make it turn up beside "Eight".
  Tile("OutOfRange", {0, 0}).SetLayer(40);
  struct Case {
    uint32_t mask;
    Lines names;
  } cases[] = {
      {kAllLayers, {"Zero", "Eight", "ThirtyOne"}},
      {1u << 8, {"Eight"}},
      {(1u << 0) | (1u << 31), {"Zero", "ThirtyOne"}},
      {1u << 3, {}},
      {0, {}},
  };
  std::vector<Collider2D*> found;
  for (const Case& c : cases) {
    physics.OverlapPoint({0, 0}, found, c.mask);
    EXPECT_EQ(Names(found), c.names) << "mask " << c.mask;
  }
}

TEST_F(QueriesTest, SeesOnlyEnabledCollidersOnActiveObjectsWhereTheyAreNow) {
  GameObject& off = Tile("Off", {0, 0});
  Collider(off).SetEnabled(false);
  Tile("Inactive", {0, 0}).SetActive(false);
  GameObject& holder = world.CreateObject("Holder");
  GameObject& child = world.CreateObject("Child", &holder);
  child.AddComponent<BoxCollider2D>();
  holder.SetActive(false);
  GameObject& moved = Tile("Moved", {9, 9});
  // Lets a step see Moved at (9, 9) first, so a query that relied on positions from the last step
  // would miss it below.
  Frame();

  Move(moved, {0, 0});  // no step in between
  std::vector<Collider2D*> found;
  physics.OverlapPoint({0, 0}, found);
  EXPECT_EQ(Names(found), Lines{"Moved"});
  holder.SetActive(true);
  physics.OverlapPoint({0, 0}, found);
  // Child comes first because its collider was created first, although it became active last.
  EXPECT_EQ(Names(found), (Lines{"Child", "Moved"}));
}

TEST_F(QueriesTest, PointsAgainstRotatedScaledAndZeroScaleBoxes) {
  GameObject& diamond = Tile("Diamond", {0, 0});
  diamond.SetLocalEulerAngles({0, 0, 45});
  GameObject& wide = Tile("Wide", {10, 0});
  wide.SetLocalScale({4, 1, 1});
  GameObject& popping = Tile("Popping", {20, 0});
  popping.SetLocalScale({0, 0, 0});  // a tile before its pop-in
  // Diamond reaches 0.707 along each axis: 0.65 is inside, while 0.45 + 0.45 = 0.9 is past its
  // edge. Wide spans x from 8 to 12 but y only to 0.5. Popping has no area, so even its centre
  // misses.
  struct Case {
    Vec2 point;
    Lines names;
  } cases[] = {
      {{0.45f, 0.45f}, {}},  // inside the unturned square, outside the diamond
      {{0.65f, 0}, {"Diamond"}}, {{11.9f, 0.4f}, {"Wide"}}, {{10, 0.6f}, {}}, {{20, 0}, {}},
  };
  std::vector<Collider2D*> found;
  for (const Case& c : cases) {
    physics.OverlapPoint(c.point, found);
    EXPECT_EQ(Names(found), c.names) << c.point.x << "," << c.point.y;
  }
}

TEST_F(QueriesTest, RaycastPointReturnsHitsAtThePoint) {
  Tile("Under", {0, 0});
  Tile("Over", {0.4f, 0.4f}).SetLayer(2);
  std::vector<RaycastHit2D> hits;
  // Under covers -0.5 to 0.5 and Over -0.1 to 0.9 on both axes, so the point lies in both.
  ASSERT_EQ(physics.RaycastPoint({0.3f, 0.2f}, hits), 2u);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "Under");
  EXPECT_EQ(hits[1].collider->gameObject().name(), "Over");
  EXPECT_EQ(hits[1].point, (Vec2{0.3f, 0.2f}));
  ASSERT_EQ(physics.RaycastPoint({0.3f, 0.2f}, hits, 1u << 2), 1u);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "Over");
  EXPECT_EQ(physics.RaycastPoint({7, 7}, hits), 0u);
}

}  // namespace
}  // namespace engine::testing
