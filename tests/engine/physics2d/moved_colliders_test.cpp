#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

class MovedCollidersTest : public PhysicsTest {};

TEST_F(MovedCollidersTest, ColliderMovedByItsParentIsSeenAtTheNextStepAndByQueriesAtOnce) {
  GameObject& board = world.CreateObject("Board");
  GameObject& a = Tile("A", {0, 0});
  a.SetParent(&board);
  GameObject& grandParent = world.CreateObject("Root");
  board.SetParent(&grandParent);
  Tile("B", {5.2f, 0});
  Frame();
  EXPECT_TRUE(Events().empty());

  grandParent.SetPosition({4.5f, 0, 0});
  std::vector<Collider2D*> found;
  EXPECT_EQ(physics.OverlapPoint({4.8f, 0}, found), 2u) << "found where it is now";
  Frame();
  EXPECT_EQ(Events(), (Lines{"Enter A:B", "Enter B:A"}));

  board.SetLocalScale({0.1f, 0.1f, 1});  // shrinks the child clear of B
  Frame();
  EXPECT_EQ(Events(), (Lines{"Exit A:B", "Exit B:A"}));

  // Moved under another object without keeping its world place.
  GameObject& far = world.CreateObject("Far");
  far.SetPosition({5, 0.5f, 0});
  a.SetParent(&far, false);
  Frame();
  EXPECT_EQ(Events(), (Lines{"Enter A:B", "Enter B:A"}));
}

TEST_F(MovedCollidersTest, MovedAwayAndBackWithinAFrameSendsNothing) {
  GameObject& a = Tile("A", {0, 0});
  Tile("B", {0.5f, 0});
  Frame();
  EXPECT_EQ(Events(), (Lines{"Enter A:B", "Enter B:A"}));

  Move(a, {10, 0});
  Move(a, {0, 0});
  Collider(a).SetEnabled(true);  // already on: no new contact either
  Frame();
  EXPECT_TRUE(Events().empty());

  Move(a, {10, 0});
  Frame();
  EXPECT_EQ(Events(), (Lines{"Exit A:B", "Exit B:A"}));
  Frame();
  EXPECT_TRUE(Events().empty()) << "an exit is sent once";
}

TEST_F(MovedCollidersTest, ShapeAndTriggerChangesTakeEffectAtTheNextStep) {
  GameObject& a = Tile("A", {0, 0}, false);
  GameObject& b = Tile("B", {1.5f, 0}, false);
  Frame();
  Collider(a).SetSize({4, 1});  // now overlapping B, but both are solid
  Frame();
  EXPECT_TRUE(Events().empty());
  Collider(b).SetIsTrigger(true);
  Frame();
  EXPECT_EQ(Events(), (Lines{"Enter A:B", "Enter B:A"}));
  Collider(a).SetOffset({-2, 0});
  Frame();
  EXPECT_EQ(Events(), (Lines{"Exit A:B", "Exit B:A"}));
  Collider(a).SetOffset({0, 0});
  Collider(b).SetIsTrigger(false);
  Frame();
  EXPECT_TRUE(Events().empty()) << "solid against solid again";
}

TEST_F(MovedCollidersTest, ManyMovingTilesAgreeWithAFreshWorld) {
  // Tiles slide across a two-layer board frame after frame; the overlaps the events built up
  // must be those a newly built physics finds from scratch.
  std::vector<GameObject*> tiles;
  for (int layer = 0; layer < 2; ++layer)
    for (int i = 0; i < 36; ++i)
      tiles.push_back(&Tile("T" + std::to_string(tiles.size()),
                            {i % 6 + 0.5f * layer, static_cast<float>(i / 6) + 0.5f * layer}));
  std::map<std::string, int> overlaps;  // by "name:other", +1 per enter, -1 per exit
  auto tally = [&] {
    for (const std::string& line : Events()) {
      const bool enter = line.rfind("Enter ", 0) == 0;
      overlaps[line.substr(line.find(' ') + 1)] += enter ? 1 : -1;
    }
  };
  for (int frame = 0; frame < 20; ++frame) {
    for (size_t k = 0; k < 6; ++k) {
      GameObject& t = *tiles[(k * 13 + static_cast<size_t>(frame) * 7) % tiles.size()];
      const Vec3 p = t.position();
      t.SetPosition({p.x + (frame % 2 == 0 ? 0.7f : -0.3f), p.y + 0.2f, 0});
    }
    Frame();
    tally();
  }
  std::erase_if(overlaps, [](const auto& entry) { return entry.second == 0; });
  for (const auto& [pair, count] : overlaps) EXPECT_EQ(count, 1) << pair;

  // Taking the physics over in a new system announces exactly the overlaps there are now.
  std::vector<std::string> fresh;
  {
    World other;
    Physics2D otherPhysics(other);
    for (GameObject* t : tiles) {
      GameObject& copy = other.CreateObject(t->name());
      copy.SetPosition(t->position());
      copy.AddComponent<BoxCollider2D>().SetIsTrigger(true);
      copy.AddComponent<TriggerLog>(fresh);
    }
    otherPhysics.Step();
  }
  std::map<std::string, int> expected;
  for (const std::string& line : fresh)
    if (line.rfind("Enter ", 0) == 0) expected[line.substr(6)] = 1;
  EXPECT_EQ(overlaps, expected);
}

}  // namespace
}  // namespace engine::testing
