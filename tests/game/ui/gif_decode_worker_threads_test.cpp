/*
 * Checks that a background GIF decode reports on the thread that steps the frames, in order, and
 * falls silent once withdrawn. The callbacks append to one list of texts and one of thread ids
 * without a lock, which fits only if they run on the stepping thread. Each test starts its jobs,
 * then steps frames until the expected entries have arrived.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "game/ui/gif_decode_worker.h"
#include "sdk/core/main_thread_dispatcher.h"

namespace game {
namespace {

std::vector<uint8_t> SampleGif() {
  std::ifstream in(std::string(MATCHVAULT_TEST_DATA) + "/render/animated.gif", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GifDecodeWorkerTest : public ::testing::Test {
 protected:
  GifDecodeWorkerTest() {
    world.CreateObject("dispatcher").AddComponent<VOQ::MainThreadDispatcher>();
  }
  // Runs frames until `done` holds, at most a few seconds of frames.
  template <class Done>
  bool RunUntil(Done done) {
    // Stepped frames take almost no real time, so the sleep gives the decoding thread a chance to
    // work. With 3000 rounds of at least 1 ms, a job that never answers fails the test after a few
    // seconds instead of hanging it.
    for (int i = 0; i < 3000 && !done(); ++i) {
      frames.Step(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  GifDecodeWorker::Callbacks Recording() {
    return {[this](int loops, int w, int h) {
              steps.push_back("summary " + std::to_string(loops) + " " + std::to_string(w) + "x" +
                              std::to_string(h));
              threads.push_back(std::this_thread::get_id());
            },
            [this](const engine::GifFrame& frame) {
              // The text has six decimals, so a delay of 0.1 gives "0.100000" and is cut to
              // "0.10".
              steps.push_back("frame " + std::to_string(frame.delaySeconds).substr(0, 4));
              threads.push_back(std::this_thread::get_id());
            },
            [this](const std::string& error) {
              // Ten characters are exactly "not a GIF:", which keeps the rest of the message out
              // of the comparison.
              steps.push_back("failed " + error.substr(0, 10));
              threads.push_back(std::this_thread::get_id());
            }};
  }

  engine::World world;
  engine::SteppedFrames frames{world};
  GifDecodeWorker worker;
  std::vector<std::string> steps;
  std::vector<std::thread::id> threads;
};

TEST_F(GifDecodeWorkerTest, FramesArriveOnTheMainThreadAfterTheSummaryInOrder) {
  worker.Decode(SampleGif(), Recording());
  worker.Decode({'n', 'o'}, Recording());
  // Five entries are one summary, three frames and the failure of the two-byte input.
  ASSERT_TRUE(RunUntil([&] { return steps.size() == 5; }));
  EXPECT_EQ(steps, (std::vector<std::string>{"summary 3 8x6", "frame 0.10", "frame 0.01",
                                             "frame 0.50", "failed not a GIF:"}));
  for (const std::thread::id id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(GifDecodeWorkerTest, AWithdrawnJobGetsNothingMore) {
  const GifDecodeWorker::Job withdrawn = worker.Decode(SampleGif(), Recording());
  worker.Withdraw(withdrawn);
  // This later job acts as a marker: its failure shows that the worker has moved past the
  // withdrawn one. The extra frame stepped afterwards would let a late callback of the withdrawn
  // job show up.
  worker.Decode({'n', 'o'}, Recording());
  ASSERT_TRUE(RunUntil([&] { return !steps.empty(); }));
  frames.Step(1.0 / 60.0);
  EXPECT_EQ(steps, (std::vector<std::string>{"failed not a GIF:"}));
}

}  // namespace
}  // namespace game
