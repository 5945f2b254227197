#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/appsflyer/appsflyer_stand_in.h"
#include "platform/firebase/firebase_stand_in.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// Vendor SDK calls may come from any thread: nothing is lost and no line is torn.
TEST(VendorRecordingThreadsTest, ConcurrentCallsAreAllKeptWholeLines) {
  const test_support::TempFolder folder("recorders-threads");
  const std::filesystem::path file = folder / "analytics.log";
  constexpr int kThreads = 4;
  constexpr int kCalls = 200;
  {
    auto sink = std::make_shared<AnalyticsFileSink>(file);
    FirebaseStandIn firebase({}, sink);
    AppsFlyerStandIn appsFlyer({}, sink);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      // t is copied because the loop changes it while the threads run. The rest is captured by
      // reference, which holds because the threads are joined inside this block.
      threads.emplace_back([&, t] {
        for (int i = 0; i < kCalls; ++i) {
          firebase.LogEvent("e" + std::to_string(t), {{"i", double(i)}});
          appsFlyer.LogAdRevenue("max", "net", "USD", 0.01, {});
          firebase.SetUserProperty("p" + std::to_string(t), std::to_string(i));
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(firebase.events().size(), size_t{kThreads * kCalls});
    EXPECT_EQ(appsFlyer.revenues().size(), size_t{kThreads * kCalls});
    // Each thread rewrites one property of its own, so 4 remain and not 800.
    EXPECT_EQ(firebase.userProperties().size(), size_t{kThreads});
  }
  std::ifstream in(file);
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    ASSERT_TRUE(line.starts_with("firebase ") || line.starts_with("appsflyer ")) << line;
  }
  // Three records per pass give 3 * 4 * 200 = 2400 lines, since overwritten properties are written
  // too.
  EXPECT_EQ(lines, 3 * kThreads * kCalls);
}

}  // namespace
}  // namespace platform
