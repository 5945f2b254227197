/*
 * Pins down the trigger events of the physics step as exact, ordered lists of log lines. Most
 * tests build a few tiles that write to one shared log, change a position, a flag or a lifetime,
 * run a frame and compare Events(). That call also empties the log, so a comparison covers only
 * what happened since the one before, and a bare call drops the set-up events. Moves and switches
 * are reported at the next step, while destroying an object or removing its collider sends the
 * exits at once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

using TriggerEventsTest = PhysicsTest;

TEST_F(TriggerEventsTest, EnterOnceWhileOverlappingThenExitWhenMovedApart) {
  GameObject& a = Tile("A", {0, 0});
  GameObject& b = Tile("B", {5, 0});
  Frame();
  EXPECT_EQ(Events(), Lines{});

  Move(b, {0.5f, 0.5f});
  Frame();
  EXPECT_EQ(Events(), (Lines{"Enter A:B", "Enter B:A"}));
  Move(b, {0.6f, 0.5f});  // still overlapping
  // An enter marks the start of a contact, so further steps with the pair still overlapping must
  // stay silent.
  frames.Step(1.0 / 60.0, 3);
  EXPECT_EQ(Events(), Lines{});

  Move(b, {1, 0});  // edge to edge: touching is not overlapping
  Frame();
  EXPECT_EQ(Events(), (Lines{"Exit A:B", "Exit B:A"}));
  // A now spans 0.4 to 1.4 and B still spans 0.5 to 1.5, so they overlap again though B did not
  // move.
  Move(a, {0.9f, 0});  // either side may move
  Frame();
  EXPECT_EQ(Events(), (Lines{"Enter A:B", "Enter B:A"}));
}

TEST_F(TriggerEventsTest, EveryComponentOfBothObjectsHearsInOrder) {
  GameObject& a = Tile("A", {0, 0});
  a.AddComponent<TriggerLog>(log, "#2");
  GameObject& b = world.CreateObject("B");
  // This log is added before the collider and the next one after it: a component hears events
  // wherever it stands relative to the collider.
  b.AddComponent<TriggerLog>(log, "#1");
  b.AddComponent<BoxCollider2D>();  // a solid collider still meets a trigger
  b.AddComponent<TriggerLog>(log, "#2");
  b.GetComponent<TriggerLog>()->SetEnabled(false);  // disabled components hear too
  Frame();
  EXPECT_EQ(Events(), (Lines{"Enter A:B", "Enter A#2:B", "Enter B#1:A", "Enter B#2:A"}));
}

TEST_F(TriggerEventsTest, PairsReportedOncePerStepInCreationOrderExitsFirst) {
  // Created in the order T1..T4; placed so that positions disagree with creation order.
  GameObject& t1 = Tile("T1", {1.4f, 0});
  GameObject& t2 = Tile("T2", {0, 0});
  GameObject& t3 = Tile("T3", {0.7f, 0});
  GameObject& t4 = Tile("T4", {9, 0});
  Frame();
  // T3 spans 0.2 to 1.2 and so meets T1 (from 0.9) and T2 (up to 0.5), while T1 and T2 are 1.4
  // apart. Pairs are sorted by their earlier-created member, then the later one, and that earlier
  // member hears first.
  EXPECT_EQ(Events(), (Lines{"Enter T1:T3", "Enter T3:T1", "Enter T2:T3", "Enter T3:T2"}));

  Move(t4, {0.35f, 0.2f});  // T4 now meets T2 and T3
  Move(t1, {-9, 0});        // T1 leaves T3
  Frame();
  // The exit leads although T4 was moved before T1: the order of the calls between two steps does
  // not show in the events.
  EXPECT_EQ(Events(), (Lines{"Exit T1:T3", "Exit T3:T1", "Enter T2:T4", "Enter T4:T2",
                             "Enter T3:T4", "Enter T4:T3"}));
  (void)t2;
  (void)t3;
}

TEST_F(TriggerEventsTest, SolidCollidersOnlyMeetTriggers) {
  GameObject& a = Tile("A", {0, 0}, false);
  GameObject& b = Tile("B", {0.5f, 0}, false);
  Frame();
  EXPECT_EQ(Events(), Lines{});

  // Neither tile moves in the rest of this test, so the flag alone must start and end the contact.
  // One trigger in the pair is enough.
  Collider(b).SetIsTrigger(true);
  Frame();
  EXPECT_EQ(Events(), (Lines{"Enter A:B", "Enter B:A"}));
  Collider(b).SetIsTrigger(false);
  Frame();
  EXPECT_EQ(Events(), (Lines{"Exit A:B", "Exit B:A"}));
  (void)a;
}

TEST_F(TriggerEventsTest, CollidersOfOneObjectDoNotPairButParentAndChildDo) {
  GameObject& parent = Tile("Parent", {0, 0});
  // This box covers the parent's first one completely, so a missing "Enter Parent:Parent" shows
  // that the two were not paired.
  parent.AddComponent<BoxCollider2D>(Vec2{2, 2}).SetIsTrigger(true);
  GameObject& child = world.CreateObject("Child", &parent);
  child.AddComponent<BoxCollider2D>();
  child.AddComponent<TriggerLog>(log);
  Frame();
  // The child meets both of the parent's colliders: one pair each.
  EXPECT_EQ(Events(), (Lines{"Enter Parent:Child", "Enter Child:Parent", "Enter Parent:Child",
                             "Enter Child:Parent"}));
}

TEST_F(TriggerEventsTest, SwitchingOffEndsContactsAndSwitchingOnStartsThem) {
  struct Case {
    const char* what;
    std::function<void(GameObject&tile, GameObject&holder)> off, on;
  } cases[] = {
      {"collider disabled", [](GameObject& t, GameObject&) { Collider(t).SetEnabled(false); },
       [](GameObject& t, GameObject&) { Collider(t).SetEnabled(true); }},
      {"object deactivated", [](GameObject& t, GameObject&) { t.SetActive(false); },
       [](GameObject& t, GameObject&) { t.SetActive(true); }},
      {"parent deactivated", [](GameObject&, GameObject& h) { h.SetActive(false); },
       [](GameObject&, GameObject& h) { h.SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    Physics2D p(w);
    SteppedFrames f(w);
    // The world of the previous case logged "Destroy" lines when it went out of scope; they must
    // not leak into this case.
    log.clear();
    GameObject& a = w.CreateObject("A");
    a.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    a.AddComponent<TriggerLog>(log);
    GameObject& holder = w.CreateObject("Holder");
    GameObject& b = w.CreateObject("B", &holder);
    b.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    b.AddComponent<TriggerLog>(log);
    f.Step(1.0 / 60.0);
    EXPECT_EQ(Events(), (Lines{"Enter A:B", "Enter B:A"}));

    c.off(b, holder);
    EXPECT_EQ(Events(), Lines{}) << "reported at the next step";
    f.Step(1.0 / 60.0);
    // B hears its exit even when it or its parent is inactive by now, so a component can rely on
    // the exit to undo what it did on enter.
    EXPECT_EQ(Events(), (Lines{"Exit A:B", "Exit B:A"}));
    f.Step(1.0 / 60.0);
    EXPECT_EQ(Events(), Lines{});

    c.on(b, holder);
    f.Step(1.0 / 60.0);
    EXPECT_EQ(Events(), (Lines{"Enter A:B", "Enter B:A"}));

    // Off and on again within one frame still rebuilds the contact.
    c.off(b, holder);
    c.on(b, holder);
    f.Step(1.0 / 60.0);
    // Positions and flags are the same as at the last step, so comparing overlaps alone would find
    // no change. The switch itself ends the old contact, and its exits go out before the new
    // enters.
    EXPECT_EQ(Events(), (Lines{"Exit A:B", "Exit B:A", "Enter A:B", "Enter B:A"}));
  }
}

TEST_F(TriggerEventsTest, EnablingCollidersTogetherBuildsEveryOverlap) {
  // The board's pop-in: every collider starts disabled and is switched on at once.
  GameObject* tiles[] = {&Tile("Low", {0, 0}), &Tile("High", {0.5f, 0.5f}), &Tile("Far", {5, 5})};
  for (GameObject* t : tiles) Collider(*t).SetEnabled(false);
  Frame();
  EXPECT_EQ(Events(), Lines{});
  for (GameObject* t : tiles) Collider(*t).SetEnabled(true);
  Frame();
  // Both members of the pair are new in this step, yet it is reported once, not once from each
  // side. Far overlaps neither of the others.
  EXPECT_EQ(Events(), (Lines{"Enter Low:High", "Enter High:Low"}));
}

TEST_F(TriggerEventsTest, MovesByTweensBeforeThePhysicsPhaseCountThisFrame) {
  Tile("A", {0, 0});
  GameObject& b = Tile("B", {5, 0});
  // The hook runs inside the tick, so the enter can appear in that same tick only if the Tweens
  // phase comes before the physics step.
  world.AddPhaseHook(FramePhase::Tweens, [&] { Move(b, {0.5f, 0}); });
  world.Tick(1.0 / 60.0);
  EXPECT_EQ(Events(), (Lines{"Enter A:B", "Enter B:A"}));
}

TEST_F(TriggerEventsTest, DestroyingSendsExitsAtOnceBeforeOnDestroy) {
  Tile("A", {0, 0});
  GameObject& b = Tile("B", {0.5f, 0});
  GameObject& c = Tile("C", {-0.5f, 0});
  GameObject& d = Tile("D", {0, 0.5f});
  // Starts five contacts: A with B, C and D, and D with B and C. B and C are exactly 1 apart, so
  // they only touch and form no pair.
  Frame();
  Events();

  world.Destroy(b);  // at the end of the frame, after the physics step
  Frame();
  EXPECT_EQ(Events(), (Lines{"Exit A:B", "Exit B:A", "Exit B:D", "Exit D:B", "Destroy B"}));

  // No frame runs between this call and the check, so the exits must come from the destruction
  // itself.
  world.DestroyImmediate(c);
  EXPECT_EQ(Events(), (Lines{"Exit A:C", "Exit C:A", "Exit C:D", "Exit D:C", "Destroy C"}));

  // Only the collider goes. D's object and its log remain, so D hears its exit and no "Destroy D"
  // follows.
  d.RemoveComponent(Collider(d));
  EXPECT_EQ(Events(), (Lines{"Exit A:D", "Exit D:A"}));
  Frame();
  EXPECT_EQ(Events(), Lines{});
}

TEST_F(TriggerEventsTest, DisabledThenDestroyedSendsItsExitsOnce) {
  Tile("A", {0, 0});
  GameObject& b = Tile("B", {0.5f, 0});
  Frame();
  Events();
  // Switching off leaves the exits for the next step, but B is destroyed before that step comes.
  // The destruction has to send them, and the later frame must not send them again.
  b.SetActive(false);
  world.DestroyImmediate(b);
  EXPECT_EQ(Events(), (Lines{"Exit A:B", "Exit B:A", "Destroy B"}));
  Frame();
  EXPECT_EQ(Events(), Lines{});
}

TEST_F(TriggerEventsTest, ReplacingTheSceneEndsContactsWithPersistentObjects) {
  GameObject& keeper = Tile("Keeper", {0, 0});
  world.DontDestroyOnLoad(keeper);
  Tile("Level", {0.5f, 0});
  Frame();
  Events();
  // Level goes with the replaced scene while Keeper survives it. Both hear the exit without a
  // physics step, and Level hears it before its OnDestroy.
  world.ReplaceActiveScene("Next");
  EXPECT_EQ(Events(), (Lines{"Exit Keeper:Level", "Exit Level:Keeper", "Destroy Level"}));
}

TEST_F(TriggerEventsTest, CallbackDisablingAColliderDropsItsPendingEnters) {
  GameObject& t1 = Tile("T1", {0, 0});
  GameObject& t2 = Tile("T2", {0.3f, 0});
  GameObject& t3 = Tile("T3", {0.6f, 0});
  // All three tiles overlap, so the step has the pairs T1:T2, T1:T3 and T2:T3 to announce. This
  // hook runs during the first and switches off T3 while the other two still wait.
  Log(t1).onEnter = [&](Collider2D& other) {
    if (&other.gameObject() == &t2) Collider(t3).SetEnabled(false);
  };
  Frame();
  // T3's enters were found in the same step but T3 was off before they were sent.
  EXPECT_EQ(Events(), (Lines{"Enter T1:T2", "Enter T2:T1"}));
  Frame();
  EXPECT_EQ(Events(), Lines{}) << "no exit for an enter never sent";

  Log(t1).onEnter = nullptr;
  Collider(t3).SetEnabled(true);
  Frame();
  // Only T3's contacts are new. T1 and T2 stayed in contact throughout and hear nothing more about
  // each other.
  EXPECT_EQ(Events(), (Lines{"Enter T1:T3", "Enter T3:T1", "Enter T2:T3", "Enter T3:T2"}));
}

TEST_F(TriggerEventsTest, CallbackDestroyingItsPartnerGetsBalancedEvents) {
  GameObject& t1 = Tile("T1", {0, 0});
  GameObject& t2 = Tile("T2", {0.3f, 0});
  Tile("T3", {0.6f, 0});
  // Runs when T1 has been told of the pair and T2 has not. TriggerLog writes its line before it
  // calls the hook, so nothing here reads `other` once T2 is gone.
  Log(t1).onEnter = [&](Collider2D& other) {
    if (&other.gameObject() == &t2) world.DestroyImmediate(t2);
  };
  Frame();
  // T2's half of the enter and the waiting T2:T3 pair are dropped, both sides get the exit, and
  // the step then carries on with T1:T3.
  EXPECT_EQ(Events(), (Lines{"Enter T1:T2", "Exit T1:T2", "Exit T2:T1", "Destroy T2", "Enter T1:T3",
                             "Enter T3:T1"}));
  Frame();
  EXPECT_EQ(Events(), Lines{});
}

TEST_F(TriggerEventsTest, CallbackRemovingItsPartnersColliderEndsTheEnterHalfWay) {
  GameObject& t1 = Tile("T1", {0, 0});
  // Shows where the enter stops. This log comes after the one whose hook removes the collider, so
  // it gets no enter line, but it does hear the exit.
  t1.AddComponent<TriggerLog>(log, "#2");
  GameObject& t2 = Tile("T2", {0.3f, 0});
  Log(t1).onEnter = [&](Collider2D&) { t2.RemoveComponent(Collider(t2)); };
  Frame();
  // The exit goes out at once; the rest of the enter is dropped, so T2 never hears it.
  EXPECT_EQ(Events(), (Lines{"Enter T1:T2", "Exit T1:T2", "Exit T1#2:T2", "Exit T2:T1"}));
  Frame();
  EXPECT_EQ(Events(), Lines{});
}

TEST_F(TriggerEventsTest, CallbackDestroyingAColliderWithPendingExitsSendsThemFirst) {
  GameObject& t1 = Tile("T1", {0, 0});
  GameObject& t2 = Tile("T2", {0.3f, 0});
  GameObject& t3 = Tile("T3", {0.6f, 0});
  Frame();
  Events();
  // One step ends both of T3's contacts; the first exit's callback removes T3's collider, which
  // sends T3's other exit at once. T3's object, still there, hears the rest of the first exit.
  Log(t1).onExit = [&](Collider2D& other) {
    if (&other.gameObject() == &t3) t3.RemoveComponent(Collider(t3));
  };
  Move(t3, {9, 0});
  Frame();
  // The removal sends the T2:T3 exit in full, nested inside the first exit, and "Exit T3:T1" then
  // completes that one. The T1:T3 exit already under way is not started again.
  EXPECT_EQ(Events(), (Lines{"Exit T1:T3", "Exit T2:T3", "Exit T3:T2", "Exit T3:T1"}));
  Frame();
  EXPECT_EQ(Events(), Lines{});
  (void)t2;
}

TEST_F(TriggerEventsTest, CallbackSwitchingItsOwnColliderOffAndOn) {
  GameObject& a = Tile("A", {0, 0});
  Tile("B", {0.5f, 0});
  // The switch happens while the contact is being announced. B still gets its half of the enter,
  // because A's collider is on again when the hook returns.
  Log(a).onEnter = [&](Collider2D&) {
    Collider(a).SetEnabled(false);
    Collider(a).SetEnabled(true);
  };
  Frame();
  EXPECT_EQ(Events(), (Lines{"Enter A:B", "Enter B:A"}));
  Log(a).onEnter = nullptr;
  Frame();  // the contact announced was made before the switch: it ends, a new one begins
  EXPECT_EQ(Events(), (Lines{"Exit A:B", "Exit B:A", "Enter A:B", "Enter B:A"}));
}

TEST_F(TriggerEventsTest, RotatedAndScaledBoxesOverlapByTheirTrueShape) {
  GameObject& square = Tile("Square", {0, 0});
  // The diamond's half diagonal is 0.707, so its bounds start at 0.393, inside the square's 0.5.
  // Its nearest edge is the line x + y = 1.493, though, and the square's corner only reaches 1.0.
  GameObject& diamond = Tile("Diamond", {1.1f, 1.1f});
  diamond.SetLocalEulerAngles({0, 0, 45});
  Frame();
  EXPECT_EQ(Events(), Lines{}) << "bounds overlap, shapes do not";

  // The diamond's left corner is now at 1.2 - 0.707 = 0.493, just inside the square's edge at 0.5.
  Move(diamond, {1.2f, 0});
  Frame();
  EXPECT_EQ(Events(), (Lines{"Enter Square:Diamond", "Enter Diamond:Square"}));

  // A small collider under a scaled parent grows with it.
  GameObject& parent = world.CreateObject("Parent");
  parent.SetPosition({10, 0, 0});
  GameObject& child = world.CreateObject("Child", &parent);
  child.AddComponent<BoxCollider2D>(Vec2{0.2f, 0.2f}).SetIsTrigger(true);
  child.AddComponent<TriggerLog>(log);
  Tile("Near", {11, 0});
  Frame();
  EXPECT_EQ(Events(), Lines{});
  // The child grows from 0.2 to 1.2 wide, so its right edge moves from 10.1 to 10.6 and passes
  // Near's left edge at 10.5. Only the parent changed, so physics must notice changes made higher
  // up the tree.
  parent.SetLocalScale({6, 6, 1});
  Frame();
  EXPECT_EQ(Events(), (Lines{"Enter Child:Near", "Enter Near:Child"}));
  (void)square;
}

TEST(Physics2DLifetimeTest, TakesOverCollidersMadeBeforeIt) {
  // Declared before the world, because the logs in it hold a reference to this vector and still
  // write to it during teardown.
  std::vector<std::string> log;
  World world;
  GameObject& a = world.CreateObject("A");
  a.AddComponent<BoxCollider2D>().SetIsTrigger(true);
  a.AddComponent<TriggerLog>(log);
  GameObject& b = world.CreateObject("B");
  // B is inactive while the physics system is constructed, so the system must also learn of
  // colliders that cannot collide yet.
  b.SetActive(false);
  b.AddComponent<BoxCollider2D>();
  b.AddComponent<TriggerLog>(log);
  {
    Physics2D physics(world);
    b.SetActive(true);
    world.Tick(1.0 / 60.0);
    EXPECT_EQ(log, (Lines{"Enter A:B", "Enter B:A"}));
  }
  // Colliders outlive the system that was removed.
  log.clear();
  world.Tick(1.0 / 60.0);
  // The contact ended silently with the physics system, so B's destruction logs no exits.
  world.DestroyImmediate(b);
  EXPECT_EQ(log, Lines{"Destroy B"});
}

}  // namespace
}  // namespace engine::testing
