// The process-wide event store across quit and exit: rows tracked since the last periodic save
// are written when the game quits, and a process that ends with the store still alive exits
// cleanly (the store is not torn down after the statics it uses).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/scene/world.h"
#include "sdk/core/voq_sdk_mgr.h"
#include "tests/sdk/analytics/store_fixture.h"

namespace VOQ::testing {
namespace {

class StoreLifetimeTest : public StoreTest {
 protected:
  StoreLifetimeTest() {
    BigDataManager::Dispose();
    BigDataManager::UseSettings(Settings());
  }
  ~StoreLifetimeTest() override {
    BigDataManager::Dispose();
    BigDataManager::UseSettings({});
  }
};

TEST_F(StoreLifetimeTest, QuittingWritesTheRowsTrackedSinceTheLastSave) {
  engine::World world;
  world.CreateObject("VOQSDK").AddComponent<VOQSDKMgr>();
  Queue(*BigDataManager::getInstance(), "tracked_before_quit");
  ASSERT_FALSE(std::filesystem::exists(folder_ / "bigdata.dat"));

  world.NotifyQuit();

  const auto restarted = MakeStore();
  ASSERT_EQ(restarted->PendingRows().size(), 1u);
}

TEST_F(StoreLifetimeTest, AProcessEndingWithTheStoreAliveExitsCleanly) {
  EXPECT_EXIT(
      {
        Queue(*BigDataManager::getInstance(), "still_pending_at_exit");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace VOQ::testing
