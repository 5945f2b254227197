/*
 * Sends events by id to listeners whose parameter types are checked at run time. The first
 * listener of an id fixes its parameter types, and they stay fixed until the last listener is
 * removed. A listener is recognised by its key or by its object and method, not by its lambda.
 * Most tests use a local EventDispatcher; the EventCenter test works on one shared dispatcher and
 * so has to take its listener off again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "game/ui/event_center.h"
#include "game/ui/event_dispatcher.h"
#include "game/ui/game_events.h"
#include "tests/support/allocation_counter.h"

namespace game {
namespace {

using Plain = VOQ::Delegate<>;

// Catches EventException alone, so any other exception still fails the test. The fixed text is
// returned when nothing was thrown, which makes a missing error readable in the comparison.
std::string ThrownBy(const std::function<void()>& action) {
  try {
    action();
  } catch (const EventException& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

struct CoinBar {
  void OnCoinFly(CoinFlyLevel level, const engine::Vec3& from, double amount) {
    flights.push_back({level, from, amount});
  }
  struct Flight {
    CoinFlyLevel level;
    engine::Vec3 from;
    double amount;
  };
  std::vector<Flight> flights;
};

TEST(EventDispatcherTest, AnIdNobodyListensToIsIgnored) {
  EventDispatcher bus;
  EXPECT_NO_THROW(bus.TriggerEvent(TilesClearedEvent));
  // With no listener there are no parameter types to compare with, so even a call of the wrong
  // shape passes quietly.
  EXPECT_NO_THROW(bus.TriggerEvent(CoinFlyEvent, 1.0));
  EXPECT_NO_THROW(bus.RemoveListener(TilesClearedEvent, Plain::Keyed(&bus, [] {})));
  // Neither triggering nor removing leaves an empty entry behind.
  EXPECT_FALSE(bus.HasEntry(TilesClearedEvent));
}

TEST(EventDispatcherTest, ListenersOfAnIdMustShareTheirParameters) {
  EventDispatcher bus;
  int heard = 0;
  const int key = 0;
  bus.AddListener(TilesClearedEvent, Plain::Keyed(&key, [&] { ++heard; }));

  EXPECT_EQ(ThrownBy([&] {
              bus.AddListener(TilesClearedEvent, VOQ::Delegate<int>::Keyed(&key, [](int) {}));
            }),
            "Try to add not correct event 3000. Current type is Callback, adding type is "
            "Callback<int>.");
  EXPECT_EQ(bus.ListenerCount(TilesClearedEvent), 1u);

  EXPECT_EQ(ThrownBy([&] {
              bus.RemoveListener(TilesClearedEvent,
                                 VOQ::Delegate<CoinFlyLevel, engine::Vec3, double>::Keyed(
                                     &key, [](CoinFlyLevel, engine::Vec3, double) {}));
            }),
            "Remove listener 3000\" failed, Current type is Callback, adding type is "
            "Callback<game::CoinFlyLevel, engine::Vec3, double>.");

  // The types are compared before any listener is called, so the throw comes with heard still at
  // 0.
  EXPECT_EQ(ThrownBy([&] { bus.TriggerEvent(TilesClearedEvent, 1); }),
            "TriggerEvent 3000 error: types of parameters are not match.");
  EXPECT_EQ(heard, 0) << "a mismatched trigger calls nobody";

  bus.TriggerEvent(TilesClearedEvent);
  EXPECT_EQ(heard, 1);
}

TEST(EventDispatcherTest, RemovingTakesTheLastEqualListenerAndTheIdGoesWithTheLastOne) {
  EventDispatcher bus;
  std::vector<std::string> heard;
  const int a = 0, b = 0;
  const Plain first = Plain::Keyed(&a, [&] { heard.push_back("a"); });
  const Plain second = Plain::Keyed(&b, [&] { heard.push_back("b"); });
  bus.AddListener(LevelLoadStartedEvent, first);
  bus.AddListener(LevelLoadStartedEvent, second);
  bus.AddListener(LevelLoadStartedEvent, first);
  bus.TriggerEvent(LevelLoadStartedEvent);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "a"}));

  heard.clear();
  // Of a, b, a the last a goes, leaving a, b. Taking the first one instead would leave b, a, which
  // the order check below would catch.
  bus.RemoveListener(LevelLoadStartedEvent, first);
  bus.TriggerEvent(LevelLoadStartedEvent);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));

  bus.RemoveListener(LevelLoadStartedEvent, first);
  bus.RemoveListener(LevelLoadStartedEvent, second);
  EXPECT_FALSE(bus.HasEntry(LevelLoadStartedEvent));
  // With the id gone, another shape may take it.
  EXPECT_NO_THROW(
      bus.AddListener(LevelLoadStartedEvent, VOQ::Delegate<int>::Keyed(&a, [](int) {})));
}

TEST(EventDispatcherTest, AThrowingListenerDoesNotStopTheOthers) {
  EventDispatcher bus;
  std::vector<int> heard;
  // The values do not matter; each element only lends a distinct address to serve as a key.
  const int keys[3] = {};
  bus.AddListener(AccountChangedEvent, Plain::Keyed(&keys[0], [&] { heard.push_back(1); }));
  bus.AddListener(AccountChangedEvent,
                  Plain::Keyed(&keys[1], [] { throw std::runtime_error("listener failed"); }));
  bus.AddListener(AccountChangedEvent, Plain::Keyed(&keys[2], [&] { heard.push_back(3); }));
  EXPECT_NO_THROW(bus.TriggerEvent(AccountChangedEvent));
  EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

TEST(EventDispatcherTest, ChangesDuringATriggerTakeEffectSafely) {
  EventDispatcher bus;
  std::vector<std::string> heard;
  const int keys[4] = {};
  const Plain late = Plain::Keyed(&keys[3], [&] { heard.push_back("late"); });
  const Plain victim = Plain::Keyed(&keys[2], [&] { heard.push_back("victim"); });
  bus.AddListener(TierCompletedEvent, Plain::Keyed(&keys[0], [&] {
                    heard.push_back("remover");
                    // Listeners run in the order they were added, so the removal happens before
                    // the victim's turn in this same trigger.
                    bus.RemoveListener(TierCompletedEvent, victim);
                    bus.AddListener(TierCompletedEvent, late);
                  }));
  bus.AddListener(TierCompletedEvent, victim);
  bus.TriggerEvent(TierCompletedEvent);
  EXPECT_EQ(heard, std::vector<std::string>{"remover"})
      << "the removed listener does not run; the added one waits for the next trigger";
  // The remover and the late listener are left; the victim is gone.
  EXPECT_EQ(bus.ListenerCount(TierCompletedEvent), 2u);

  // A listener that empties the id while it runs.
  EventDispatcher other;
  // self is captured by reference while it is still being initialised. That works because the
  // lambda reads it only when triggered, by which time it is complete.
  const Plain self =
      Plain::Keyed(&keys[1], [&] { other.RemoveListener(TierFirstCompletedEvent, self); });
  other.AddListener(TierFirstCompletedEvent, self);
  other.TriggerEvent(TierFirstCompletedEvent);
  EXPECT_FALSE(other.HasEntry(TierFirstCompletedEvent));
}

TEST(EventCenterTest, CarriesTheCoinFlyToAnObjectsMethodUntilItIsRemoved) {
  CoinBar bar;
  EventCenter::AddListener<&CoinBar::OnCoinFly>(CoinFlyEvent, &bar);
  // The method takes the position by const reference and the trigger passes a value; the two count
  // as the same parameter type.
  EventCenter::TriggerEvent(CoinFlyEvent, CoinFlyLevel::Level2, engine::Vec3{1, 2, 0}, 3.5);
  EXPECT_EQ(ThrownBy([] { EventCenter::TriggerEvent(CoinFlyEvent, CoinFlyLevel::Level2, 3.5); }),
            "TriggerEvent 5000 error: types of parameters are not match.");
  // Object and method together identify the listener, so no delegate has to be kept for the
  // removal. Without it the shared dispatcher would go on holding a pointer to bar after this test
  // ends.
  EventCenter::RemoveListener<&CoinBar::OnCoinFly>(CoinFlyEvent, &bar);
  EventCenter::TriggerEvent(CoinFlyEvent, CoinFlyLevel::Level3, engine::Vec3{}, 1.0);

  // Only the first trigger was recorded: the mismatched one threw and the last came after the
  // removal.
  ASSERT_EQ(bar.flights.size(), 1u);
  EXPECT_EQ(bar.flights[0].level, CoinFlyLevel::Level2);
  EXPECT_EQ(bar.flights[0].from.y, 2);
  EXPECT_EQ(bar.flights[0].amount, 3.5);
  EXPECT_FALSE(EventCenter::Dispatcher().HasEntry(CoinFlyEvent));
}

TEST(EventDispatcherTest, TriggeringDoesNotAllocate) {
  EventDispatcher bus;
  CoinBar bar;
  // Room is reserved beforehand so that push_back cannot allocate and be counted against the
  // dispatcher.
  bar.flights.reserve(4);
  bus.AddListener<&CoinBar::OnCoinFly>(CoinFlyEvent, &bar);
  // The first trigger runs before the counter exists, so anything set up once on first use is left
  // out; only the second is measured.
  bus.TriggerEvent(CoinFlyEvent, CoinFlyLevel::Level1, engine::Vec3{}, 1.0);
  engine::testing::AllocationCounter allocations;
  bus.TriggerEvent(CoinFlyEvent, CoinFlyLevel::Level1, engine::Vec3{}, 2.0);
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_EQ(bar.flights.size(), 2u);
}

}  // namespace
}  // namespace game
