/*
 * Subscribes and unsubscribes handlers on four threads, raising the event during the subscribing,
 * and then counts how many handlers answer. The broadcast is static, so the test removes each
 * handler before its locals go away.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "game/ui/view_count_broadcast.h"

namespace game {
namespace {

TEST(ViewCountBroadcastThreadsTest, SubscribingFromManyThreadsWhileRaisingLosesNoHandler) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 50;
  std::atomic<int> calls{0};
  // Only the addresses matter: each element is the identity of one handler.
  std::vector<char> keys(kThreads * kPerThread);
  auto handler = [&](int i) {
    // Two handlers built for the same index share a key and count as the same one. That lets the
    // second add be refused and a freshly built handler unsubscribe the first.
    return ViewCountBroadcast::Handler::Keyed(&keys[i], [&calls](const std::string&, int) {
      calls.fetch_add(1, std::memory_order_relaxed);
    });
  };

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        ViewCountBroadcast::SubscribeViewCount(handler(t * kPerThread + i));
        ViewCountBroadcast::SubscribeViewCountOnce(handler(t * kPerThread + i));
      }
    });
  for (int i = 0; i < 100; ++i) ViewCountBroadcast::RaiseViewCount("NiceBase", i);
  for (std::thread& thread : threads) thread.join();

  // Calls made during the subscribing depend on timing, so they are discarded. One raise after the
  // joins must reach 4 * 50 = 200 handlers.
  calls = 0;
  ViewCountBroadcast::RaiseViewCount("NiceBase", 1);
  EXPECT_EQ(calls.load(), kThreads * kPerThread) << "each handler once: the second add refused";

  threads.clear();
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i)
        ViewCountBroadcast::UnsubscribeViewCount(handler(t * kPerThread + i));
    });
  for (std::thread& thread : threads) thread.join();
  calls = 0;
  ViewCountBroadcast::RaiseViewCount("NiceBase", 0);
  EXPECT_EQ(calls.load(), 0);
}

}  // namespace
}  // namespace game
