#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sdk/core/events.h"

namespace VOQ {
namespace {

// Threads adding and removing their own handlers at once must neither lose nor duplicate a
// subscription: each thread keeps one handler subscribed in the end.
TEST(MulticastEventThreadsTest, ConcurrentAddAndRemoveKeepEveryThreadsHandler) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  MulticastEvent<int> event;
  std::atomic<int> calls{0};
  int keys[kThreads][2];
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const auto kept = Delegate<int>::Keyed(&keys[t][0], [&](int) { ++calls; });
      const auto churned = Delegate<int>::Keyed(&keys[t][1], [&](int) { ++calls; });
      for (int round = 0; round < kRounds; ++round) {
        event.Add(kept);
        event.Add(churned);
        event.Raise(0);
        event.Remove(churned);
      }
    });
  }
  for (auto& thread : threads) thread.join();

  calls = 0;
  event.Raise(0);
  EXPECT_EQ(calls.load(), kThreads);
}

}  // namespace
}  // namespace VOQ
