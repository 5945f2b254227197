#include <gtest/gtest.h>

#include <vector>

#include "physics_fixture.h"
#include "tests/support/allocation_counter.h"

namespace engine::testing {
namespace {

// Counts events without allocating, so the frame under test allocates only if physics does.
class EventCounter : public Component {
 public:
  int enters = 0, exits = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++enters; }
  void OnTriggerExit2D(Collider2D&) override { ++exits; }
};

TEST(Physics2DSteadyStateTest, BusyFramesDoNotAllocateAfterWarmUp) {
  World world;
  Physics2D physics(world);
  SteppedFrames frames(world);
  // Two offset layers of tiles; a few of them slide back and forth across their neighbours.
  std::vector<GameObject*> tiles;
  for (int layer = 0; layer < 2; ++layer)
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        GameObject& tile = world.CreateObject("Tile");
        tile.SetPosition({x + 0.5f * layer, y + 0.5f * layer, 0});
        tile.AddComponent<BoxCollider2D>().SetIsTrigger(true);
        tile.AddComponent<EventCounter>();
        tiles.push_back(&tile);
      }
  EventCounter& watched = *tiles[0]->GetComponent<EventCounter>();
  auto frame = [&](int n) {
    for (int i = 0; i < 8; ++i) {
      GameObject& t = *tiles[i * 23 % tiles.size()];
      Vec3 p = t.position();
      p.x += (n % 2 == 0) ? 0.75f : -0.75f;
      t.SetPosition(p);
    }
    tiles[0]->GetComponent<BoxCollider2D>()->SetEnabled(n % 3 != 0);
    frames.Step(1.0 / 60.0);
  };
  for (int n = 0; n < 12; ++n) frame(n);
  const int eventsBefore = watched.enters + watched.exits;

  AllocationCounter allocations;
  for (int n = 12; n < 42; ++n) frame(n);
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_GT(watched.enters + watched.exits, eventsBefore) << "the frames were busy";

  std::vector<Collider2D*> found;
  found.reserve(8);
  AllocationCounter queryAllocations;
  physics.OverlapPoint({3.6f, 3.6f}, found);
  EXPECT_EQ(queryAllocations.count(), 0u);
  EXPECT_EQ(found.size(), 2u);
}

// A tile flying to the tray passes over tiles that never touched anything: their lists of
// overlaps were made with them, so the flight allocates nothing once one like it has run.
TEST(Physics2DSteadyStateTest, AColliderCrossingUntouchedTilesAllocatesNothing) {
  World world;
  Physics2D physics(world);
  SteppedFrames frames(world);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 30; ++x) {
      GameObject& tile = world.CreateObject("Tile");
      tile.SetPosition({static_cast<float>(x), 10.0f * static_cast<float>(y), 0});
      tile.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    }
  GameObject& flyer = world.CreateObject("Flyer");
  flyer.AddComponent<BoxCollider2D>().SetIsTrigger(true);
  EventCounter& heard = flyer.AddComponent<EventCounter>();
  auto fly = [&](float y) {
    for (int step = 0; step <= 120; ++step) {
      flyer.SetPosition({0.25f * static_cast<float>(step), y + 0.5f, 0});
      frames.Step(1.0 / 60.0);
    }
  };
  fly(0);  // over the first row
  const int entersBefore = heard.enters;

  AllocationCounter allocations;
  fly(10);  // over the second, untouched row
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_GE(heard.enters - entersBefore, 30) << "the flyer met every tile of the row";
}

}  // namespace
}  // namespace engine::testing
