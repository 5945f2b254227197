/*
 * Boots a scene on small hand-made layouts through the BoardTest fixture and checks how tiles are
 * dealt, covered, tapped, removed and shuffled. A test gives a layout to Start, runs frames so
 * that pop-in, physics and moves can finish, and then reads the spawner's tiles, the tray records
 * and the fixture's hook log. Raycast::canClick and PieceSpawner::allCt are static, so they are
 * read without going through a scene. Taps sent before the pop-in ends are dropped, so tests that
 * tap or use props first call FinishPopIn.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/log.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/random/random.h"
#include "game/play/game_data.h"
#include "game/play/raycast.h"
#include "tests/game/play/board_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

class BoardSpawnTest : public BoardTest {};

// Depth decides first, with the larger z drawn earlier, then the smaller x, then the larger y. So
// the two tiles at z 1 get orders 1 and 2 by x, (-2, 3, 0) precedes (-2, -3, 0), and the lone tile
// at z -1 comes last with 6.
TEST_F(BoardSpawnTest, OrdersRunFarToNearThenLeftToRightThenTopToBottom) {
  LevelLayout layout;
  // (x, y, z) and the drawing order each must get.
  const std::vector<std::pair<engine::Vec3, int>> slots = {{{0, 0, 0}, 5},  {{-2, 0, 1}, 1},
                                                           {{-2, 3, 0}, 3}, {{-2, -3, 0}, 4},
                                                           {{4, 0, 1}, 2},  {{0, -1, -1}, 6}};
  for (const auto& [pos, order] : slots) layout.pieces.push_back({pos, 1, {}});
  Start(layout);
  EXPECT_EQ(PieceSpawner::allCt, 6);
  for (const auto& slot : slots) {
    const engine::Vec3& pos = slot.first;
    const int order = slot.second;
    const auto& all = scene_->pieceSpawner->allPiece;
    const auto it = std::find_if(all.begin(), all.end(),
                                 [&](Piece* p) { return p->gameObject().position() == pos; });
    ASSERT_NE(it, all.end());
    EXPECT_EQ((*it)->spriteRenderer->sortingOrder(), order)
        << pos.x << "," << pos.y << "," << pos.z;
    // allPiece itself is kept in drawing order and sorting orders start at 1, so index plus one is
    // the order. TileAt and the tests that index allPiece depend on this.
    EXPECT_EQ(static_cast<int>(it - all.begin()) + 1, order);
  }
}

// The limit is inclusive: z -5 and -6 go to the "Guide" layer, while -4.9 stays on "Default".
TEST_F(BoardSpawnTest, GuideLayerFromDepthMinusFive) {
  LevelLayout layout;
  layout.pieces = {{{0, 0, -5}, 1, {}}, {{3, 0, -4.9f}, 1, {}}, {{-3, 0, -6}, 1, {}}};
  Start(layout);
  std::vector<std::string> layers;
  // Walks the layout rather than allPiece, because spawning sorts by depth and the names would
  // otherwise come out in another order than the slots were written.
  for (const auto& slot : layout.pieces)
    for (Piece* p : scene_->pieceSpawner->allPiece)
      if (p->gameObject().position() == slot.pos)
        layers.push_back(p->spriteRenderer->sortingLayerName());
  EXPECT_THAT(layers, ElementsAre("Guide", "Default", "Guide"));
}

// Type 0 marks a slot to be filled from the random groups. The group {3, 2} means type 3, two
// sets, so it deals 2 * 3 = 6 tiles and fills the row exactly.
TEST_F(BoardSpawnTest, DealsRandomTypesInSetsOfThree) {
  LevelLayout layout = Row({0, 0, 0, 0, 0, 0});
  layout.random = {{3, 2}};
  Start(layout);
  for (Piece* p : scene_->pieceSpawner->allPiece) EXPECT_EQ(p->ID, PieceType(3));
  EXPECT_EQ(PieceSpawner::allCt, 6);
}

// When no slot has type 0 the groups are ignored, even though one is present here. The shared
// generator must then still give the first number of a fresh generator seeded with 7, which a
// single draw during the spawn would break.
TEST_F(BoardSpawnTest, ExplicitTypesDrawNoRandomNumbers) {
  LevelLayout layout = Row({1, 1, 1, 2, 2, 2});
  layout.random = {{3, 2}};
  engine::Random expected(7);
  Start(layout);
  EXPECT_EQ(engine::SharedRandom().NextU64(), expected.NextU64());
}

// One set of type 4 fills three of the five slots. The other two get no tile, and allCt must leave
// them out, or the count would include tiles that do not exist.
TEST_F(BoardSpawnTest, SurplusRandomSlotsStayEmptyAndAreNotCounted) {
  LevelLayout layout = Row({0, 0, 0, 0, 0});
  layout.random = {{4, 1}};
  Start(layout);
  EXPECT_EQ(scene_->pieceSpawner->allPiece.size(), 3u);
  EXPECT_EQ(PieceSpawner::allCt, 3);
}

// A layout handed to the spawner directly is checked there too: nothing is dealt.
TEST_F(BoardSpawnTest, GroupsDealingMoreThanTheLayoutDealNothing) {
  // The board laid out here must survive the refused Spawn below: its three tiles and the count of
  // 3 are still there afterwards, so the check comes before the old board is cleared.
  Start(Row({1, 1, 1}));
  LevelLayout layout = Row({0, 0, 0, 2, 2, 2});
  layout.random = {{3, 1000000000}};
  engine::ScopedLogCapture log;
  scene_->pieceSpawner->Spawn(layout);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "nothing dealt: its random groups deal 3000000000 tiles to a layout "
                           "of 6"));
  EXPECT_EQ(scene_->pieceSpawner->allPiece.size(), 3u);
  EXPECT_EQ(PieceSpawner::allCt, 3);
}

// Until the pop-in ends a tile has scale 0 and a disabled collider, and canClick is false. The
// whole wait here is 0.9 + 0.5 = 1.4 s, after which all three tiles have full size and the board
// opens.
TEST_F(BoardSpawnTest, PopInKeepsTheBoardClosedUntilItEnds) {
  Start(Row({1, 1, 1}));
  EXPECT_FALSE(Raycast::canClick);
  EXPECT_EQ(TileAt(0).gameObject().localScale().x, 0);
  EXPECT_FALSE(TileAt(0).boxCollider2D->enabled());
  TapAt(TileAt(0).gameObject().position());  // ignored, and not kept for later
  Run(0.9);                                  // the last of three tiles starts at 1 s
  EXPECT_FALSE(Raycast::canClick);
  Run(0.5);
  EXPECT_TRUE(Raycast::canClick);
  // Still empty after the board opened, so the early tap was dropped and not queued.
  EXPECT_TRUE(scene_->procession->piecesInfoList.empty());
  EXPECT_FLOAT_EQ(TileAt(2).gameObject().localScale().x, 1);
  EXPECT_TRUE(TileAt(2).boxCollider2D->isTrigger());
  TapAt(TileAt(0).gameObject().position());
  EXPECT_EQ(scene_->procession->piecesInfoList.size(), 1u);
}

// With no tile there is no pop-in whose end could open the board, so it has to be open without a
// single frame being run here.
TEST_F(BoardSpawnTest, EmptyLayoutStillOpensTheBoard) {
  Start(LevelLayout{});
  EXPECT_TRUE(Raycast::canClick);
  EXPECT_EQ(PieceSpawner::allCt, 0);
}

// Init without levels leaves the board empty and must not record a level enter either, since no
// level was entered.
TEST_F(BoardSpawnTest, MissingLevelsStopTheLoad) {
  scene_->Init();  // no "gameCommon" installed
  EXPECT_TRUE(scene_->pieceSpawner->allPiece.empty());
  EXPECT_THAT(log_.tracked, ::testing::IsEmpty());
}

// The argument tells whether to move on to the next level. Start records the first enter, the
// reload with false records level 1 again, and true raises the level to 2 before recording it.
TEST_F(BoardSpawnTest, LoadLevelAdvancesByOneAndRecordsEachEnter) {
  Start(Row({1, 1, 1}));
  scene_->LoadLevel(false);
  EXPECT_EQ(GameData::GetLevel(), 1);
  scene_->LoadLevel(true);
  EXPECT_EQ(GameData::GetLevel(), 2);
  EXPECT_THAT(log_.tracked,
              ElementsAre("game_level_enter 1", "game_level_enter 1", "game_level_enter 2"));
}

// Two tiles of which the second (nearer, so drawn later) overlaps the first.
class CoverTest : public BoardTest {
 protected:
  // Tiles are unit squares, so the lower one spans -0.5 to 0.5 and the upper one 0 to 1 on both
  // axes; they share the square from 0 to 0.5. The tile at (3, 3) touches neither. Depth 1 spawns
  // before depth 0, which makes the lower tile TileAt(0), the upper TileAt(1) and the lone one
  // TileAt(2).
  void StartStack() {
    LevelLayout layout;
    layout.pieces = {{{0, 0, 1}, 1, {}}, {{0.5f, 0.5f, 0}, 2, {}}, {{3, 3, 0}, 3, {}}};
    Start(layout);
    FinishPopIn();
  }
  Piece& Lower() { return TileAt(0); }
  Piece& Upper() { return TileAt(1); }
};

TEST_F(CoverTest, TileUnderAHigherOrderIsGreyUntilTheUpperLeaves) {
  StartStack();
  EXPECT_EQ(Lower().spriteRenderer->color(), kPieceCoveredColor);
  EXPECT_EQ(Upper().spriteRenderer->color(), kPieceFreeColor);  // covered only by a lower order
  EXPECT_TRUE(Upper().IsFree());
  TapAt({0.25f, 0.25f, 0});  // both lie under this point: the upper one is taken
  EXPECT_EQ(scene_->procession->piecesInfoList.at(0).piece, &Upper());
  // The lower tile turns free only once the upper one has moved off it and the overlap has ended,
  // which takes frames.
  Run(0.5);
  EXPECT_TRUE(Lower().IsFree());
  EXPECT_EQ(Lower().spriteRenderer->color(), kPieceFreeColor);
}

// A covered tile still stops the tap from reaching what lies below it. The middle tile spans x
// -0.2 to 0.8 and the top one starts at x 0.6, so they overlap only at a corner, away from the
// tapped point.
TEST_F(CoverTest, ACoveredTileHidesTheTilesUnderIt) {
  LevelLayout layout;
  // The middle tile is covered by the top one at its corner; the bottom one lies under both.
  layout.pieces = {{{0, 0, 2}, 1, {}}, {{0.3f, 0, 1}, 2, {}}, {{1.1f, 0.6f, 0}, 3, {}}};
  Start(layout);
  FinishPopIn();
  ASSERT_FALSE(TileAt(1).IsFree());
  TapAt({0.1f, -0.2f, 0});  // under the middle and the bottom tile, not the top one
  EXPECT_TRUE(scene_->procession->piecesInfoList.empty());
}

// The mask overlaps the tile at (3, 3) and its order 5000 is above every tile's, which would count
// as a cover for a tile. Its tag is what exempts it.
TEST_F(CoverTest, GuideMaskNeverGreysATile) {
  StartStack();
  engine::GameObject& mask = world_.CreateObject("GuideMask");
  mask.SetTag(kTagGuideMask);
  mask.SetLocalScale({20, 20, 1});
  mask.AddComponent<engine::SpriteRenderer>().SetSortingOrder(5000);
  mask.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
  // Overlaps are reported while frames run, so checking at once would prove nothing about the
  // mask.
  Run(0.1);
  EXPECT_TRUE(TileAt(2).IsFree());
  EXPECT_EQ(TileAt(2).spriteRenderer->color(), kPieceFreeColor);
}

TEST_F(CoverTest, TileBackFromThePoolIsReset) {
  StartStack();
  // The reference stays usable across the reload because tiles go back to a pool instead of being
  // destroyed.
  Piece& lower = Lower();
  scene_->LoadLevel(false);
  EXPECT_EQ(lower.gameObject().tag(), kTagPiece);
  // The new board may have taken this same tile out of the pool again, so an active tile is
  // accepted here; the loop below checks the tiles now in use.
  EXPECT_TRUE(lower.overlapSet.empty() || lower.gameObject().activeSelf());
  for (Piece* p : scene_->pieceSpawner->allPiece) {
    EXPECT_EQ(p->spriteRenderer->color(), kPieceFreeColor);
    EXPECT_EQ(p->gameObject().localScale().x, 0);
    EXPECT_TRUE(p->overlapSet.empty());
  }
}

// The second tap reads the tile's position anew, after its move to the tray, so it lands on the
// tile where it now is. A second record would mean one tile counted twice towards a match.
TEST_F(CoverTest, TapOnATileInTheTrayDoesNothing) {
  StartStack();
  TapAt(Upper().gameObject().position());
  Run(1.0);
  TapAt(Upper().gameObject().position());
  EXPECT_EQ(scene_->procession->piecesInfoList.size(), 1u);
}

class PropTest : public BoardTest {
 protected:
  // Returns the first match in drawing order, telling tray tiles from board tiles by their tag. It
  // gives null when there is none, and the callers dereference the result without a check.
  Piece* Find(int type, bool inTray) {
    for (Piece* p : scene_->pieceSpawner->allPiece)
      if (static_cast<int>(p->ID) == type && (p->gameObject().tag() == kTagInProcession) == inTray)
        return p;
    return nullptr;
  }
};

TEST_F(PropTest, RemoveCompletesTheLowestTypeEvenFromCoveredTiles) {
  LevelLayout layout;
  layout.pieces = {{{-3, 3, 0}, 7, {}},
                   {{-1, 3, 0}, 7, {}},
                   {{1, 3, 0}, 5, {}},
                   {{3, 3, 0}, 7, {}},
                   // a 5 under a 9, and a free 5
                   {{0, 0, 1}, 5, {}},
                   {{0.3f, 0.3f, 0}, 9, {}},
                   {{3, 0, 0}, 5, {}},
                   {{-3, -2, 0}, 9, {}},
                   {{-1, -2, 0}, 9, {}}};
  Start(layout);
  FinishPopIn();
  // The tray now holds one 5 and two 7s. Type 7 lacks a single tile and type 5 lacks two, so
  // choosing 5 shows that the lowest type wins, not the set nearest completion.
  for (int type : {5, 7, 7}) {
    scene_->procession->AddToList(*Find(type, false));
    Run(0.5);
  }
  EXPECT_TRUE(scene_->Remove());
  EXPECT_TRUE(Raycast::canClick);
  // The missing tiles are recorded during the Remove call itself, so the count is 3 before any
  // frame runs. The matched set leaves during the second that follows, and the 7s stay.
  EXPECT_EQ(scene_->procession->CountOf(PieceType(5)), 3);
  Run(1.0);
  EXPECT_EQ(scene_->procession->CountOf(PieceType(5)), 0);
  EXPECT_EQ(TrayTypes(), (std::vector<int>{7, 7}));
}

// An empty tray and a tray of seven are refused with different toasts, and after either refusal
// the board must still take taps.
TEST_F(PropTest, RemoveRefusals) {
  Start(Row({1, 2, 3, 4, 5, 6, 7, 8, 1, 1}));
  FinishPopIn();
  EXPECT_FALSE(scene_->Remove());
  EXPECT_THAT(log_.toasts, ElementsAre("Script/Toast/Prop/Remove1"));
  EXPECT_TRUE(Raycast::canClick);
  Procession& tray = *scene_->procession;
  for (Piece* p : scene_->pieceSpawner->allPiece) {  // seven records, as if held
    if (tray.piecesInfoList.size() == 7) break;
    tray.piecesInfoList.push_back({p, {}, {}, 0});
    // records holds the count for each type and has to be raised together with piecesInfoList, as
    // the two describe the same tray.
    tray.records[static_cast<size_t>(p->ID)] += 1;
  }
  EXPECT_FALSE(scene_->Remove());
  EXPECT_THAT(log_.toasts, ElementsAre("Script/Toast/Prop/Remove1", "Script/Toast/Prop/Remove"));
  EXPECT_TRUE(Raycast::canClick);
}

TEST_F(PropTest, ShuffleDealsBoardPlacesAnewAndLeavesTheTrayAlone) {
  Start(Row({1, 1, 1, 2, 2, 2, 3, 3}));
  FinishPopIn();
  scene_->procession->AddToList(*Find(3, false));
  Run(0.5);
  Piece& inTray = *Find(3, true);
  const engine::Vec3 trayPos = inTray.gameObject().position();
  std::vector<engine::Vec3> before;
  for (Piece* p : scene_->pieceSpawner->allPiece)
    if (p != &inTray) before.push_back(p->gameObject().position());
  EXPECT_TRUE(scene_->Shuffle());
  // Taps stay blocked while the tiles travel and are accepted again once they have arrived.
  EXPECT_FALSE(Raycast::canClick);
  Run(1.0);
  EXPECT_TRUE(Raycast::canClick);
  std::vector<engine::Vec3> after;
  for (Piece* p : scene_->pieceSpawner->allPiece)
    if (p != &inTray) after.push_back(p->gameObject().position());
  auto less = [](engine::Vec3 a, engine::Vec3 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
  // Compared before sorting, tile by tile, to show that places changed hands. Sorted, both lists
  // must agree again, because a shuffle hands out the same places and makes no new ones.
  EXPECT_NE(before, after);
  std::sort(before.begin(), before.end(), less);
  std::sort(after.begin(), after.end(), less);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(before[i].x, after[i].x, 1e-4);
    EXPECT_NEAR(before[i].y, after[i].y, 1e-4);
  }
  EXPECT_EQ(inTray.gameObject().position(), trayPos);
}

// A shuffle with one tile or none still succeeds, and it must reopen the board even though there
// is nothing to exchange.
TEST_F(PropTest, ShuffleOfOneTileLeavesItAndOfNoneChangesNothing) {
  Start(Row({1}));
  FinishPopIn();
  const engine::Vec3 home = TileAt(0).gameObject().position();
  EXPECT_TRUE(scene_->Shuffle());
  Run(1.0);
  EXPECT_NEAR(TileAt(0).gameObject().position().x, home.x, 1e-4);
  EXPECT_TRUE(Raycast::canClick);
  Start(LevelLayout{});
  EXPECT_TRUE(scene_->Shuffle());
  Run(1.0);
  EXPECT_TRUE(Raycast::canClick);
}

// The board here has no asset loader, so the first game's guide cannot be shown: the install
// keeps it for the next start rather than counting it as seen.
TEST_F(PropTest, AFirstGameWhoseGuideCannotShowStaysUnguided) {
  GameData::SetGuideGame(true);
  Start(Row({1, 1, 1}));
  EXPECT_TRUE(GameData::GetGuideGame());
}

}  // namespace
}  // namespace game::testing
