/*
 * Subscribes handlers to MulticastEvent and to the static events of Events, raises them and checks
 * which handlers ran. A handler is a Delegate, and adding or removing compares delegates by
 * identity, so an equal one built later can remove the first. The static events outlive each test,
 * so a test that subscribes locals to them must unsubscribe before it returns.
 */
#include "sdk/core/events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VOQ {
namespace {

class Recorder {
 public:
  void OnShow(bool show) { calls.push_back(std::string(name) + (show ? ":on" : ":off")); }
  void OnMessage(const std::string& title, const std::string& body) {
    calls.push_back(title + "/" + body);
  }

  // Tests fill Recorder by position, as in {"a", {}}, so name has to stay ahead of calls and the
  // class must remain an aggregate.
  const char* name = "";
  std::vector<std::string> calls;
};

// A free function has no target object to record into, so its calls are counted here; the test
// resets the count before raising.
int g_free_calls = 0;
void CountFree(double) {
  ++g_free_calls;
}

TEST(MulticastEventTest, DuplicateHandlersAreRefusedAndOthersRunInOrder) {
  MulticastEvent<bool> event;
  Recorder first{"a", {}};
  Recorder second{"b", {}};
  event.Add(Delegate<bool>::Bind<&Recorder::OnShow>(&first));
  event.Add(Delegate<bool>::Bind<&Recorder::OnShow>(&second));
  // Equal to the first delegate, so it is dropped and first records a single "a:on".
  event.Add(Delegate<bool>::Bind<&Recorder::OnShow>(&first));

  event.Raise(true);

  EXPECT_EQ(first.calls, std::vector<std::string>{"a:on"});
  EXPECT_EQ(second.calls, std::vector<std::string>{"b:on"});
}

TEST(MulticastEventTest, IdentityIsTargetAndMethodOrFunctionOrKey) {
  Recorder recorder;
  using Show = Delegate<bool>;
  EXPECT_EQ(Show::Bind<&Recorder::OnShow>(&recorder), Show::Bind<&Recorder::OnShow>(&recorder));
  Recorder other;
  EXPECT_FALSE(Show::Bind<&Recorder::OnShow>(&recorder) == Show::Bind<&Recorder::OnShow>(&other));

  int key = 0;
  int other_key = 0;
  // The two lambdas have different types, yet the delegates are equal because only the key's
  // address is compared.
  EXPECT_EQ(Show::Keyed(&key, [](bool) {}), Show::Keyed(&key, [](bool) {}));
  EXPECT_FALSE(Show::Keyed(&key, [](bool) {}) == Show::Keyed(&other_key, [](bool) {}));
  // A key equal to an object's address is still not that object's method.
  EXPECT_FALSE(Show::Keyed(&recorder, [](bool) {}) == Show::Bind<&Recorder::OnShow>(&recorder));

  MulticastEvent<double> revenue;
  revenue.Add(&CountFree);
  revenue.Add(&CountFree);
  g_free_calls = 0;
  revenue.Raise(0.5);
  EXPECT_EQ(g_free_calls, 1);
  // A delegate made anew from the same function matches the subscribed one, so no handle has to be
  // kept.
  revenue.Remove(&CountFree);
  revenue.Raise(0.5);
  EXPECT_EQ(g_free_calls, 1);
}

TEST(MulticastEventTest, RemovingWhatIsNotSubscribedChangesNothing) {
  MulticastEvent<bool> event;
  Recorder subscribed{"a", {}};
  Recorder stranger{"b", {}};
  event.Remove(Delegate<bool>::Bind<&Recorder::OnShow>(&stranger));  // nobody listens yet
  EXPECT_FALSE(event.HasListeners());
  event.Raise(true);  // nothing to run

  event.Add(Delegate<bool>::Bind<&Recorder::OnShow>(&subscribed));
  // Same method but another object: matching on the method alone would wrongly unsubscribe the
  // first recorder.
  event.Remove(Delegate<bool>::Bind<&Recorder::OnShow>(&stranger));
  event.Raise(false);
  EXPECT_EQ(subscribed.calls, std::vector<std::string>{"a:off"});

  event.Remove(Delegate<bool>::Bind<&Recorder::OnShow>(&subscribed));
  EXPECT_FALSE(event.HasListeners());
}

// A raise runs the handler list it read when it started: a handler that removes a later one (or
// adds a new one) changes the next raise, not the running one.
TEST(MulticastEventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
  MulticastEvent<bool> event;
  std::vector<std::string> calls;
  int remover_key = 0;
  int removed_key = 0;
  int added_key = 0;
  const auto removed =
      Delegate<bool>::Keyed(&removed_key, [&](bool) { calls.push_back("removed"); });
  const auto added = Delegate<bool>::Keyed(&added_key, [&](bool) { calls.push_back("added"); });
  // The lambda holds removed and added by reference, so both must outlive the raises.
  event.Add(Delegate<bool>::Keyed(&remover_key, [&](bool) {
    calls.push_back("remover");
    event.Remove(removed);
    event.Add(added);
  }));
  event.Add(removed);

  event.Raise(true);
  // The removed handler still runs, as it was in the list when the raise began, and the added one
  // waits.
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "removed"}));

  calls.clear();
  event.Raise(true);
  // The remover runs its changes again here, but removing an absent handler and adding a present
  // one have no effect.
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "added"}));
}

TEST(EventsTest, RaiseOperationsReachTheirEvents) {
  Recorder recorder;
  const auto show = Delegate<bool>::Bind<&Recorder::OnShow>(&recorder);
  const auto message =
      Delegate<const std::string&, const std::string&>::Bind<&Recorder::OnMessage>(&recorder);
  Events::onAdShowEvent.Add(show);
  Events::onRemoteMessageReceived.Add(message);
  int inits = 0;
  const auto init = Delegate<>::Keyed(&inits, [&] { ++inits; });
  Events::onInitCompleted.Add(init);

  Events::OnAdShow(true);
  Events::OnFirebaseMessageReceived("title", "body");
  Events::OnInitCompleted();
  Events::OnRevenuePaid(0.01);  // no listeners: nothing happens

  // Without these removals the events would keep pointers to locals that die with this test, and a
  // later raise would call through them.
  Events::onAdShowEvent.Remove(show);
  Events::onRemoteMessageReceived.Remove(message);
  Events::onInitCompleted.Remove(init);
  // Raised after unsubscribing, so an ":off" in the calls would show that the removal failed.
  Events::OnAdShow(false);

  EXPECT_EQ(recorder.calls, (std::vector<std::string>{":on", "title/body"}));
  EXPECT_EQ(inits, 1);
}

}  // namespace
}  // namespace VOQ
