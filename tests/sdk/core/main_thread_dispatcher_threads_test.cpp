/*
 * Lets four threads post actions while the main thread steps frames, then checks that the actions
 * ran on the main thread and that each worker's posts kept their order. Order between workers is
 * not checked, since it depends on scheduling.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "sdk/core/main_thread_dispatcher.h"

namespace VOQ {
namespace {

TEST(DispatcherThreadsTest, PostsFromWorkersRunOnTheMainThreadInPostingOrder) {
  engine::World world;
  engine::SteppedFrames frames(world);
  world.CreateObject("Ad").AddComponent<MainThreadDispatcher>();

  constexpr int kWorkers = 4;
  constexpr int kPostsEach = 200;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::vector<int>> seen(kWorkers);  // touched only on the main thread
  // Atomic because an action run on the wrong thread would raise it from there.
  std::atomic<int> offMain{0};

  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; i < kPostsEach; ++i)
        MainThreadDispatcher::Enqueue([&, w, i] {
          if (std::this_thread::get_id() != mainThread) ++offMain;
          seen[w].push_back(i);
        });
    });
  }
  // Frames run while the workers post: drains and posts interleave.
  for (int f = 0; f < 50; ++f) frames.Step(1.0 / 60.0);
  // After the joins all 800 posts have been made, so one more frame must drain whatever the 50
  // earlier ones missed.
  for (auto& t : workers) t.join();
  frames.Step(1.0 / 60.0);

  EXPECT_EQ(offMain.load(), 0);
  for (int w = 0; w < kWorkers; ++w) {
    ASSERT_EQ(seen[w].size(), static_cast<size_t>(kPostsEach)) << "worker " << w;
    for (int i = 0; i < kPostsEach; ++i) EXPECT_EQ(seen[w][i], i);
  }
  EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

}  // namespace
}  // namespace VOQ
