#include "sdk/analytics/big_data_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/net/network_reachability.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "tests/sdk/analytics/store_fixture.h"

namespace VOQ::testing {
namespace {

using std::chrono::hours;

std::string EventName(const std::string& row) {
  return Columns(row)[kEventName];
}

std::vector<std::string> BatchNames(const BigData& batch) {
  std::vector<std::string> names;
  for (const std::string& row : Split(batch.logContent, BigDataRow::kRowSeparator))
    names.push_back(EventName(row));
  return names;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class OfflineGuard {
 public:
  OfflineGuard() { engine::SetNetworkReachable(false); }
  ~OfflineGuard() { engine::SetNetworkReachable(true); }
};

using BigDataStoreTest = StoreTest;

TEST_F(BigDataStoreTest, EventRowHoldsTheEventInItsColumns) {
  auto store = MakeStore();
  store->Enqueue("game_level_suc", "won", 7, 2, "", R"({"level":"3"})", false);

  ASSERT_EQ(store->pendingCount(), 1u);
  const BigDataFinalData row = store->PendingRows()[0];
  EXPECT_EQ(row.times, 0);
  EXPECT_EQ(row.createDate, "2024-03-10 12:00:00");
  const std::vector<std::string> c = Columns(row.logs);
  ASSERT_EQ(c.size(), size_t{kEventColumns});
  EXPECT_EQ(c[kEventName], "game_level_suc");
  EXPECT_EQ(c[kEventValue], "won");
  EXPECT_EQ(c[kEventId], "7");
  EXPECT_EQ(c[kEventStatus], "2");
  EXPECT_EQ(c[kErrorMsg], BigDataRow::kEmptyText) << "an empty text is written as the placeholder";
  EXPECT_EQ(c[kConfVersion], BigDataRow::kEmptyText);
  EXPECT_EQ(c[kServiceVersion], "13");
  EXPECT_EQ(c[kGoogleId], "gaid-1");
  EXPECT_EQ(c[kRequestId].size(), 36u);
  EXPECT_EQ(c[kEventInfo], R"({"level":"3","strategy_id":"0"})");
  EXPECT_EQ(c[kLogTime].size(), 19u);
  EXPECT_EQ(c[kCreateDate].size(), 10u);
  EXPECT_EQ(c[25], "0");  // VPN
  EXPECT_EQ(c[26], "1");  // emulator
}

TEST_F(BigDataStoreTest, InfoAlwaysCarriesTheStrategyId) {
  struct Case {
    std::string info;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"", R"({"strategy_id":"s-9"})"},
      {"{}", R"({"strategy_id":"s-9"})"},
      {R"({"a":"1"})", R"({"a":"1","strategy_id":"s-9"})"},
      {R"({"strategy_id":"own"})", R"({"strategy_id":"own"})"},
  };
  auto store = MakeStore();
  store->UpdateStrategyId("s-9");
  store->UpdateStrategyId("s-10");
  EXPECT_EQ(store->strategyId(), "s-9") << "only the first non-default id is taken";
  for (const Case& c : cases) Queue(*store, "e", c.info);
  const std::vector<BigDataFinalData> rows = store->PendingRows();
  ASSERT_EQ(rows.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(Columns(rows[i].logs)[kEventInfo], cases[i].stored) << "info " << cases[i].info;
}

TEST_F(BigDataStoreTest, PendingRowsUploadInBatchesOfAHundred) {
  auto store = MakeStore();
  for (int i = 0; i < 250; ++i) Queue(*store, "e" + std::to_string(i));

  for (size_t expected : {100u, 100u, 50u}) {
    const size_t before = uploader->sent.size();
    store->UploadBatch();
    ASSERT_EQ(uploader->sent.size(), before + 1);
    const BigData& batch = uploader->sent.back();
    EXPECT_EQ(batch.tableName, BigDataManager::kEventTable);
    EXPECT_EQ(batch.versioncode, 13);
    const std::vector<std::string> names = BatchNames(batch);
    ASSERT_EQ(names.size(), expected);
    EXPECT_EQ(names.front(), "e" + std::to_string(250 - store->pendingCount() - expected));
  }
  EXPECT_EQ(store->pendingCount(), 0u);
  store->UploadBatch();
  EXPECT_EQ(uploader->sent.size(), 3u) << "nothing pending, nothing sent";
}

// One failed upload of a row, by its attempts so far and its age.
TEST_F(BigDataStoreTest, FailedUploadKeepsRowsUpToADayAndFiveRetries) {
  struct Case {
    int times;
    hours age;
    bool kept;
  };
  const std::vector<Case> cases = {
      {0, hours{0}, true},  {3, hours{0}, true},   {4, hours{0}, true},   {5, hours{0}, false},
      {0, hours{24}, true}, {0, hours{25}, false}, {2, hours{48}, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(folder_);
    const Utils::LocalTime created = now;
    // A row with `times` attempts, written `age` ago.
    {
      auto writer = MakeStore();
      Queue(*writer, "row");
      uploader->answer = false;
      for (int i = 0; i < c.times; ++i) writer->UploadBatch();
      ASSERT_EQ(writer->pendingCount(), 1u);
      ASSERT_EQ(writer->PendingRows()[0].times, c.times);
    }
    auto store = MakeStore();
    now = created + c.age;
    store->UploadBatch();
    EXPECT_EQ(store->pendingCount(), c.kept ? 1u : 0u)
        << "times " << c.times << ", age " << c.age.count() << " h";
    if (c.kept) {
      EXPECT_EQ(store->PendingRows()[0].times, c.times + 1);
    }
    now = created;
    uploader->answer = true;
  }
}

TEST_F(BigDataStoreTest, ImmediateEventsAreSentAloneAndKeptWhenTheSendFails) {
  auto store = MakeStore();
  store->Enqueue("ad_impression", "", 0, 1, "", "", true);
  ASSERT_EQ(uploader->sent.size(), 1u);
  EXPECT_EQ(BatchNames(uploader->sent[0]), std::vector<std::string>{"ad_impression"});
  EXPECT_EQ(store->pendingCount(), 0u);

  Queue(*store, std::string(BigDataManager::kAlwaysImmediateEvent));
  EXPECT_EQ(uploader->sent.size(), 2u) << "the always-immediate event ignores the flag";

  uploader->answer = false;
  {
    engine::ScopedLogCapture log;
    store->Enqueue("ad_click", "", 0, 1, "", "", true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ad_click"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "one event's failure is no warning";
  }
  ASSERT_EQ(store->pendingCount(), 1u);
  EXPECT_EQ(store->PendingRows()[0].times, 1);
  AwaitSaved(*store);
  auto reloaded = MakeStore();
  EXPECT_EQ(reloaded->pendingCount(), 1u) << "a failed immediate send is saved at once";
}

TEST_F(BigDataStoreTest, NoSecondBatchWhileOneIsInFlight) {
  auto store = MakeStore();
  uploader->hold = true;
  for (int i = 0; i < 150; ++i) Queue(*store, "e" + std::to_string(i));
  store->UploadBatch();
  store->UploadBatch();
  EXPECT_EQ(uploader->sent.size(), 1u);
  EXPECT_TRUE(store->uploadInFlight());

  uploader->held[0](true);
  EXPECT_EQ(store->pendingCount(), 50u);
  store->UploadBatch();
  ASSERT_EQ(uploader->sent.size(), 2u);
  EXPECT_EQ(BatchNames(uploader->sent[1]).front(), "e100") << "no row is sent twice";
}

TEST_F(BigDataStoreTest, RepeatedAnswerSettlesOnlyItsOwnRows) {
  auto store = MakeStore();
  uploader->hold = true;
  for (int i = 0; i < 3; ++i) Queue(*store, "old" + std::to_string(i));
  store->UploadBatch();
  Queue(*store, "new");  // arrives while the batch is in flight

  uploader->held[0](true);
  uploader->held[0](true);
  uploader->held[0](false);
  ASSERT_EQ(store->pendingCount(), 1u);
  EXPECT_EQ(EventName(store->PendingRows()[0].logs), "new");
  EXPECT_EQ(store->PendingRows()[0].times, 0);
}

TEST_F(BigDataStoreTest, BatchWaitsForItsAnswerHoweverManyCyclesPass) {
  auto store = MakeStore();
  uploader->hold = true;
  Queue(*store, "a");
  store->UploadBatch();
  Queue(*store, "b");
  for (int i = 0; i < 20; ++i) store->UploadBatch();
  EXPECT_EQ(uploader->sent.size(), 1u) << "no row goes again while its first send may be stored";
  ASSERT_EQ(store->pendingCount(), 2u);
  EXPECT_EQ(store->PendingRows()[0].times, 0);

  uploader->held[0](true);  // the answer comes, however late
  ASSERT_EQ(store->pendingCount(), 1u);
  store->UploadBatch();
  ASSERT_EQ(uploader->sent.size(), 2u);
  EXPECT_EQ(BatchNames(uploader->sent[1]), std::vector<std::string>{"b"});
}

TEST_F(BigDataStoreTest, OfflineEventsWaitAndGoFirstInTheirOrder) {
  auto store = MakeStore();
  {
    OfflineGuard offline;
    Queue(*store, "first");
    Queue(*store, "second");
    EXPECT_EQ(store->waitingCount(), 2u);
    EXPECT_EQ(store->pendingCount(), 0u);
  }
  Queue(*store, "third");
  EXPECT_EQ(store->waitingCount(), 0u);
  std::vector<std::string> names;
  for (const BigDataFinalData& row : store->PendingRows()) names.push_back(EventName(row.logs));
  EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(BigDataStoreTest, OfflineQueueDropsTheOldestBeyondItsLimit) {
  auto store = MakeStore();
  OfflineGuard offline;
  for (size_t i = 0; i < BigDataManager::kOfflineLimit + 5; ++i)
    store->Enqueue("e" + std::to_string(i), "", 0, 1, "", "{}", false);
  EXPECT_EQ(store->waitingCount(), BigDataManager::kOfflineLimit + 1);
}

TEST_F(BigDataStoreTest, EventsWaitUntilTheDeviceHasAnId) {
  auto store = MakeStore();
  device.gaidText.clear();
  device.privateIdText.clear();
  for (int i = 0; i < 3; ++i) Queue(*store, "early" + std::to_string(i));
  EXPECT_EQ(store->waitingCount(), 3u);

  device.idfvText = "idfv-1";  // any one id is enough
  store->Enqueue("late", "", 0, 1, "", "", true);
  EXPECT_EQ(store->waitingCount(), 0u);
  EXPECT_EQ(uploader->sent.size(), 4u) << "the held events take the flag of the call that sends";
  EXPECT_EQ(EventName(uploader->sent.front().logContent), "early0");
  EXPECT_EQ(EventName(uploader->sent.back().logContent), "late");
}

TEST_F(BigDataStoreTest, WithoutAWorldForTheDeviceFactsEventsWait) {
  BigDataSettings settings = Settings();
  settings.device = nullptr;  // the game's own lookup, and no world is running
  BigDataManager store(settings);
  store.Enqueue("early", "", 0, 1, "", "", true);
  EXPECT_EQ(store.waitingCount(), 1u);
  EXPECT_TRUE(uploader->sent.empty());
}

TEST_F(BigDataStoreTest, PendingRowsSurviveARestartEncrypted) {
  {
    auto store = MakeStore();
    Queue(*store, "kept_one");
    Queue(*store, "kept_two");
    uploader->answer = false;
    store->UploadBatch();
    Queue(*store, "not_saved_yet");
  }  // the store saves what is left on its way out
  const std::string onDisk = ReadFile(folder_ / "bigdata.dat");
  EXPECT_EQ(onDisk.find("kept_one"), std::string::npos) << "the file is encrypted";
  EXPECT_EQ(std::count(onDisk.begin(), onDisk.end(), '\n'), 1) << "one line";
  EXPECT_FALSE(std::filesystem::exists(folder_ / "bigdata.dat.tmp"));

  auto restarted = MakeStore();
  const std::vector<BigDataFinalData> rows = restarted->PendingRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(EventName(rows[0].logs), "kept_one");
  EXPECT_EQ(rows[0].times, 1);
  EXPECT_EQ(EventName(rows[2].logs), "not_saved_yet");
  EXPECT_EQ(rows[2].times, 0);
}

TEST_F(BigDataStoreTest, CorruptPendingFileIsMovedAsideWithAnError) {
  const std::vector<std::string> corrupt = {
      "not base64 at all\n",
      "aGVsbG8gd29ybGQ=\n",  // Base64, but not an encrypted text
  };
  for (size_t i = 0; i < corrupt.size(); ++i) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "bigdata.dat", std::ios::binary) << corrupt[i];
    engine::ScopedLogCapture log;
    auto store = MakeStore();
    EXPECT_EQ(store->pendingCount(), 0u);
    const std::filesystem::path aside = folder_ / ("bigdata.dat.corrupt-" + std::to_string(i + 1));
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(ReadFile(aside), corrupt[i]) << "moved byte for byte";
    EXPECT_FALSE(std::filesystem::exists(folder_ / "bigdata.dat"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "corrupt pending file"));
  }
}

TEST_F(BigDataStoreTest, UserRowIsSentOnceTheDeviceHasAnIdAndRetriedUntilStored) {
  engine::World world;
  engine::SteppedFrames frames(world);
  auto store = MakeStore();

  device.gaidText.clear();
  device.privateIdText.clear();
  store->SendUserInfo("user-1");
  EXPECT_TRUE(uploader->sent.empty());

  device.gaidText = "gaid-1";
  uploader->answer = false;
  store->SendUserInfo("user-1");
  ASSERT_EQ(uploader->sent.size(), 1u);
  const BigData row = uploader->sent[0];
  EXPECT_EQ(row.tableName, BigDataManager::kUserTable);
  EXPECT_EQ(row.versioncode, 15);
  const std::vector<std::string> c = Columns(row.logContent);
  ASSERT_EQ(c.size(), 45u);
  EXPECT_EQ(c[6], "15");
  EXPECT_EQ(c[14], "organic");
  EXPECT_EQ(c[23], "1") << "a phone, not a tablet";
  EXPECT_EQ(c[27], "1") << "Android";
  EXPECT_EQ(c[39], "agency-1");
  EXPECT_EQ(c[40], R"({"af":"1"})");
  EXPECT_EQ(c[BigDataUserInfo::kRequestIdColumn].size(), 36u);

  uploader->answer = true;
  frames.Step(29.0);
  EXPECT_EQ(uploader->sent.size(), 1u);
  frames.Step(1.5);
  EXPECT_EQ(uploader->sent.size(), 2u);
  EXPECT_EQ(uploader->sent[1].logContent, row.logContent)
      << "the same row again: a first send that was stored after all is not stored twice";
  frames.Step(60.0);
  EXPECT_EQ(uploader->sent.size(), 2u) << "no retry after a success";
}

TEST_F(BigDataStoreTest, CyclesUploadAtOnceThenEveryIntervalAndSaveWhatChanged) {
  engine::World world;
  engine::SteppedFrames frames(world);
  {
    auto seed = MakeStore();
    Queue(*seed, "from_last_run");
  }
  auto store = MakeStore(/*cycles=*/true);
  frames.Step(0.1);
  ASSERT_EQ(uploader->sent.size(), 1u) << "an upload right after start";
  EXPECT_EQ(store->pendingCount(), 0u);

  Queue(*store, "later");
  frames.Step(10.0);
  AwaitSaved(*store);
  auto peek = std::make_unique<BigDataManager>(Settings());
  EXPECT_EQ(peek->pendingCount(), 1u) << "saved within ten seconds";
  peek.reset();

  frames.Step(15.0);
  EXPECT_EQ(uploader->sent.size(), 1u);
  frames.Step(6.0);
  EXPECT_EQ(uploader->sent.size(), 2u) << "the next upload thirty seconds after the first";
  EXPECT_EQ(store->pendingCount(), 0u);
}

}  // namespace
}  // namespace VOQ::testing
