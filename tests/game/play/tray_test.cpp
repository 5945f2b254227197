/*
 * Plays small boards and checks the tray: where a pick is inserted, when three of a kind clear,
 * when the level is lost or won, and how a tile is taken back. A test lays out a row, lets the
 * tiles pop in, then picks and advances time in steps, since a pick changes the tray at once while
 * layouts, clears and flights need time to run. Results are read from the tray's records, the
 * board count and the logged popups and events. Two tests fill the records by hand to reach states
 * that picks cannot produce.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/play/game_data.h"
#include "game/play/main_behaviour.h"
#include "game/play/raycast.h"
#include "tests/game/play/board_fixture.h"
#include "tests/support/allocation_counter.h"

namespace game::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class TrayTest : public BoardTest {
 protected:
  // The first board tile of a type (not in the tray).
  Piece& OnBoard(int type) {
    for (Piece* p : scene_->pieceSpawner->allPiece)
      if (static_cast<int>(p->ID) == type && p->gameObject().tag() == kTagPiece &&
          p->gameObject().activeSelf())
        return *p;
    // ADD_FAILURE records the error but does not leave the function, so a reference still has to
    // be returned; the first piece stands in, which requires a board with at least one.
    ADD_FAILURE() << "no tile of type " << type << " on the board";
    return *scene_->pieceSpawner->allPiece.front();
  }
  // Goes straight to the tray and so ignores the click gate; Tap aims at the tile's position and
  // is subject to it.
  void Pick(int type) { scene_->procession->AddToList(OnBoard(type)); }
  // One second is enough for the layout and for a set to clear, so the next pick meets a tray at
  // rest.
  void PickAndSettle(int type) {
    Pick(type);
    Run(1.0);
  }
  void Tap(int type) { TapAt(OnBoard(type).gameObject().position()); }
};

struct InsertionCase {
  // The order of the picks, not of the slots: picking 1, 2, 1 already stands as 1, 1, 2 before the
  // tested pick.
  std::vector<int> tray;
  int pick;
  std::vector<int> expected;
};

TEST_F(TrayTest, PickGoesBesideTheLastTileOfItsType) {
  // In the last case the picks 3, 2, 5, 2 stand as 3, 2, 2, 5, and another 3 goes in after the
  // first, moving the rest one slot right. A type not yet in the tray goes to the end.
  const std::vector<InsertionCase> cases = {
      {{}, 5, {5}},
      {{1, 2}, 1, {1, 1, 2}},
      {{1, 2, 1}, 2, {1, 1, 2, 2}},
      {{2, 1, 3}, 1, {2, 1, 1, 3}},
      {{1, 2, 3}, 5, {1, 2, 3, 5}},
      {{3, 2, 5, 2}, 3, {3, 3, 2, 2, 5}},
  };
  for (const InsertionCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.tray) + " + " + std::to_string(c.pick));
    std::vector<int> types = {1, 1, 1, 2, 2, 2, 3, 3, 3, 5, 5, 5};
    Start(Row(types));
    FinishPopIn();
    // No time runs between the picks, so the order must be settled at the pick and not by the
    // animation.
    for (int t : c.tray) Pick(t);
    Pick(c.pick);
    EXPECT_EQ(TrayTypes(), c.expected);
  }
}

TEST_F(TrayTest, ThreeOfAKindClearAfterTheLayoutLeavingTheRestClosedUp) {
  Start(Row({1, 2, 2, 3, 2, 1, 1, 3, 3}));
  FinishPopIn();
  for (int t : {1, 2, 2, 3}) PickAndSettle(t);
  Pick(2);
  EXPECT_EQ(TrayTypes(), (std::vector<int>{1, 2, 2, 2, 3}));
  // The third 2 is counted at once, yet the set stays in the tray until the layout ends.
  EXPECT_EQ(scene_->procession->CountOf(PieceType(2)), 3);
  EXPECT_THAT(log_.events, ElementsAre(kLevelLoadStartedEvent));
  Run(0.35);  // the layout ended: the set left the tray and vanishes one tile after another
  EXPECT_EQ(TrayTypes(), (std::vector<int>{1, 3}));
  EXPECT_EQ(scene_->procession->CountOf(PieceType(2)), 0);
  EXPECT_THAT(log_.events, ElementsAre(kLevelLoadStartedEvent, kTilesClearedEvent));
  Run(1.0);
  const auto& list = scene_->procession->piecesInfoList;
  ASSERT_EQ(list.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // The two tiles left must stand on the first two slots, with no gap where the set was.
    const engine::Vec3 slot = scene_->procession->CrateList[i]->position();
    EXPECT_NEAR(list[i].piece->gameObject().position().x, slot.x, 1e-4);
  }
  for (Piece* p : scene_->pieceSpawner->allPiece) {
    if (p->ID == PieceType(2)) {
      EXPECT_FALSE(p->gameObject().activeSelf());
    }
  }
}

TEST_F(TrayTest, ClearTakesTheLowestTypeFirstAndTheFirstThreeInSlotOrder) {
  Start(Row({4, 4, 4, 4, 2, 2, 2}));
  FinishPopIn();
  Procession& tray = *scene_->procession;
  // Two sets at once cannot come from picks; lay them in by hand.
  for (Piece* p : scene_->pieceSpawner->allPiece) {
    tray.piecesInfoList.push_back({p, p->gameObject().position(), {}, 0});
    // The per-type counts are kept beside the list, so a record laid in by hand needs its count
    // raised as well.
    tray.records[static_cast<size_t>(p->ID)] += 1;
  }
  // A copy, because the calls below remove records from the list itself.
  const std::vector<TrayRecord> before = tray.piecesInfoList;
  tray.ThreeDisappear();
  // The 2s went first although the 4s stand in front of them: the type number decides, not the
  // slot.
  EXPECT_EQ(TrayTypes(), (std::vector<int>{4, 4, 4, 4}));
  tray.ThreeDisappear();
  ASSERT_EQ(tray.piecesInfoList.size(), 1u);
  // Searching from the back finds the fourth 4, the one that must survive when the first three are
  // taken.
  const auto lastFour = std::find_if(before.rbegin(), before.rend(), [](const TrayRecord& r) {
    return r.piece->ID == PieceType(4);
  });
  EXPECT_EQ(tray.piecesInfoList[0].piece, lastFour->piece);  // the fourth 4 in slot order stays
  EXPECT_EQ(tray.CountOf(PieceType(4)), 1);
}

TEST_F(TrayTest, SevenWithoutASetLosesAtOnce) {
  Start(Row({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  FinishPopIn();
  // Six different types are still allowed; the seventh fills the tray without a set.
  for (int t : {1, 2, 3, 4, 5, 6}) PickAndSettle(t);
  EXPECT_TRUE(log_.popups.empty());
  Tap(7);
  EXPECT_THAT(log_.popups, ElementsAre("open VOQLoseView"));
  EXPECT_THAT(log_.tracked, Contains("game_level_fail 1"));
  // Losing closes the click gate, which is why the tap on 8 below leaves the tray at seven.
  EXPECT_FALSE(Raycast::canClick);
  Tap(8);  // the gate stays closed
  EXPECT_EQ(TrayTypes().size(), 7u);
}

// Picks at the scripted player's pace, each tile flying to the tray while the last layout still
// runs, with the game's tween capacities: once the same picks have warmed the pools, neither a
// pick nor its flight nor the tray's layout makes a heap allocation.
TEST_F(TrayTest, PicksAndTheirFlightsAllocateNothingOnceWarm) {
  // Set before the board starts, so the pools have the game's sizes from the first tween on.
  tweens_.SetCapacity(Main::kTweenCapacity, Main::kSequenceCapacity, Main::kTimelineCapacity);
  Start(Row({1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}));
  FinishPopIn();
  const auto pickAtPace = [&](int type) {
    Pick(type);
    Run(12 * kFrame);
  };
  // One tile of each of six types: no set can clear and the tray stays one short of losing, so the
  // same picks can be repeated after the way back.
  for (int t : {1, 2, 3, 4, 5, 6}) pickAtPace(t);
  Run(1.0);
  // Every tile flies back to its place on the board, to be picked again.
  while (scene_->procession->BackToCheckerboard()) Run(0.5);

  size_t allocations = 0;
  {
    engine::testing::AllocationCounter counter(engine::testing::AllocationCounter::Threads::This);
    for (int t : {1, 2, 3, 4, 5, 6}) pickAtPace(t);
    Run(1.0);
    allocations = counter.count();
  }
  // Guards the zero below: picks that did nothing would not allocate either.
  EXPECT_EQ(TrayTypes(), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "every pick reached the tray";
  EXPECT_EQ(allocations, 0u);
}

TEST_F(TrayTest, SevenHoldingASetIsNotLostAndTheSetClears) {
  Start(Row({4, 4, 1, 2, 3, 5, 4, 6, 7}));
  FinishPopIn();
  // After these the tray holds 4, 4, 1, 2, 3, 5. The next 4 makes seven tiles, but three of them
  // form a set, so the level goes on.
  for (int t : {4, 4, 1, 2, 3, 5}) PickAndSettle(t);
  Pick(4);
  EXPECT_EQ(TrayTypes().size(), 7u);
  EXPECT_TRUE(log_.popups.empty());
  Run(1.0);
  EXPECT_EQ(TrayTypes(), (std::vector<int>{1, 2, 3, 5}));
}

TEST_F(TrayTest, EighthRecordLosesAndLeavesSeven) {
  Start(Row({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  FinishPopIn();
  Procession& tray = *scene_->procession;
  for (Piece* p : scene_->pieceSpawner->allPiece) {
    // Stops at eight of the nine tiles, one more than the tray may hold.
    if (tray.piecesInfoList.size() == 8) break;
    tray.piecesInfoList.push_back({p, p->gameObject().position(), {}, 0});
  }
  // Kept before CheckFail drops the record, as the piece has to be inspected afterwards.
  Piece* eighth = tray.piecesInfoList[7].piece;
  EXPECT_TRUE(tray.CheckFail());
  EXPECT_EQ(tray.piecesInfoList.size(), 7u);
  EXPECT_FALSE(eighth->gameObject().activeSelf());
  EXPECT_THAT(log_.popups, ElementsAre("open VOQLoseView"));
}

TEST_F(TrayTest, LastBoardTileWinsAtThePickWithThePopupASecondLater) {
  Start(Row({3, 3, 3}));
  FinishPopIn();
  Tap(3);
  Tap(3);
  // The board count falls at the tap itself, without waiting for the flight: 3 tiles minus 2
  // leaves 1.
  EXPECT_EQ(PieceSpawner::allCt, 1);
  Tap(3);
  EXPECT_EQ(PieceSpawner::allCt, 0);
  EXPECT_THAT(log_.tracked, Contains("game_level_suc 1"));
  Run(0.9);
  EXPECT_TRUE(log_.popups.empty());
  // 0.9 and 0.2 make 1.1 seconds, just past the delay of the win popup.
  Run(0.2);
  EXPECT_THAT(log_.popups, ElementsAre("queue VOQWinView"));
  // The last set cleared meanwhile.
  EXPECT_THAT(log_.events, ElementsAre(kLevelLoadStartedEvent, kTilesClearedEvent));
}

TEST_F(TrayTest, CashAndChestSetsOpenTheirPopups) {
  Start(Row({30, 30, 30, 31, 31, 31, 1, 1, 1}));
  FinishPopIn();
  // A set of 30 queues the cash popup and a set of 31 the chest popup, in the order they clear.
  for (int t : {30, 30, 30, 31, 31, 31}) PickAndSettle(t);
  EXPECT_THAT(log_.popups,
              ElementsAre("queue VOQCollectCashChessView", "queue VOQCollectChestView"));
  EXPECT_EQ(GameData::GetRewardCount(), 0);  // neither counts as a banknote clear
  for (int t : {1, 1, 1}) PickAndSettle(t);
  EXPECT_EQ(GameData::GetRewardCount(), 1);
}

TEST_F(TrayTest, APickDuringAClearNeverLeavesASetUncounted) {
  Start(Row({5, 5, 5, 6, 6, 6, 7, 8, 9}));
  FinishPopIn();
  // Leaves 6, 6, 5, 5 in the tray. The 5 completes one set, and the 6 picked during its clear
  // completes another whose own layout never gets to finish.
  for (int t : {6, 6, 5, 5}) PickAndSettle(t);
  Pick(5);
  Run(0.35);  // the 5s clear (0.6 s)
  Pick(6);    // a set of 6 waits for its layout
  Run(0.3);   // the clear ended: its close-up layout replaced the 6s' layout
  Pick(7);
  // The set of 6 must not depend on that replaced layout: by now it is gone and the 7 stands
  // alone.
  EXPECT_EQ(scene_->procession->CountOf(PieceType(6)), 0);
  EXPECT_EQ(TrayTypes(), (std::vector<int>{7}));
}

TEST_F(TrayTest, TakeBackReturnsTheRightmostTileToItsPlace) {
  LevelLayout layout = Row({1, 1, 2, 3});
  // A tilt shows whether the way back restores the rotation too, not just the place.
  layout.pieces[2].eulerAngles = {0, 0, 30};
  Start(layout);
  FinishPopIn();
  Piece& two = OnBoard(2);
  const engine::Vec3 home = two.gameObject().position();
  const int order = two.spriteRenderer->sortingOrder();
  for (int t : {1, 1, 2}) PickAndSettle(t);
  EXPECT_EQ(PieceSpawner::allCt, 1);
  EXPECT_TRUE(scene_->Back());
  // The gate is closed while the tile flies back and opens again on arrival.
  EXPECT_FALSE(Raycast::canClick);
  Run(0.5);
  EXPECT_TRUE(Raycast::canClick);
  EXPECT_EQ(TrayTypes(), (std::vector<int>{1, 1}));
  // The returned tile counts as a board tile again: 1 + 1.
  EXPECT_EQ(PieceSpawner::allCt, 2);
  EXPECT_EQ(two.gameObject().tag(), kTagPiece);
  EXPECT_NEAR(two.gameObject().position().x, home.x, 1e-4);
  EXPECT_NEAR(two.gameObject().position().y, home.y, 1e-4);
  EXPECT_NEAR(two.gameObject().eulerAngles().z, 30, 1e-3);
  EXPECT_EQ(two.spriteRenderer->sortingOrder(), order);
  EXPECT_EQ(two.spriteRenderer->sortingLayerName(), "Default");
  Tap(2);  // it can be picked again
  EXPECT_EQ(TrayTypes(), (std::vector<int>{1, 1, 2}));
}

TEST_F(TrayTest, TakeBackFromAnEmptyTrayIsRefused) {
  Start(Row({1, 1, 1}));
  FinishPopIn();
  // The refusal shows a toast and leaves the gate open, as there is no flight that would reopen
  // it.
  EXPECT_FALSE(scene_->Back());
  EXPECT_THAT(log_.toasts, ElementsAre("Script/Toast/Prop/Back"));
  EXPECT_TRUE(Raycast::canClick);
}

TEST_F(TrayTest, TakeBackDuringAClearKeepsTrayAndBoardConsistent) {
  Start(Row({2, 2, 2, 1, 1, 1}));
  FinishPopIn();
  for (int t : {2, 2, 1, 1}) PickAndSettle(t);
  Pick(2);  // tray 2 2 2 1 1, the 2s wait for the layout
  // The rightmost record is the one Back takes; the reference stays usable after the record has
  // left the list.
  Piece& flying = *scene_->procession->piecesInfoList.back().piece;
  EXPECT_TRUE(scene_->Back());  // the last 1 flies back
  Run(0.32);                    // the 2s clear and reopen the gate during the flight
  Piece* other = nullptr;       // another 1 from the board, tapped
  for (Piece* p : scene_->pieceSpawner->allPiece)
    if (p->ID == PieceType(1) && p != &flying && p->gameObject().tag() == kTagPiece) other = p;
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(Raycast::canClick);
  TapAt(other->gameObject().position());
  Run(1.0);
  // One 1 had stayed in the tray and the tapped one joined it; the tile flying back must not be
  // among them.
  EXPECT_EQ(TrayTypes(), (std::vector<int>{1, 1}));
  EXPECT_EQ(flying.gameObject().tag(), kTagPiece);
  // Its collider is on again, so the tile can be hit by a later tap.
  EXPECT_TRUE(flying.boxCollider2D->enabled());
  for (const TrayRecord& r : scene_->procession->piecesInfoList) EXPECT_NE(r.piece, &flying);
  // Five of six tiles were picked, one came back and one more was tapped: 1 + 1 - 1 leaves 1.
  EXPECT_EQ(PieceSpawner::allCt, 1);
}

}  // namespace
}  // namespace game::testing
