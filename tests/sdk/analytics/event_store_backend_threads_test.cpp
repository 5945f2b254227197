/*
 * Sends event rows through the real statistics service to a local backend and reads its SQLite
 * file to see what was stored. BigDataManager hands rows to HttpStat, whose requests run on the
 * WebClient; answers reach the store only when the world ticks. Tests use that gap to end a run
 * between the backend's answer and its delivery. The rule under test is that a row stays pending
 * until it is answered as stored, and that sending it again stores no second copy.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/web_client.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/world.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/core/voq_config.h"
#include "sdk/net/http_stat.h"
#include "tests/sdk/analytics/store_fixture.h"
#include "tests/sdk/core/scoped_config.h"
#include "tests/support/test_backend.h"

namespace VOQ::testing {
namespace {

constexpr const char* kTestAppKey = "analytics-test-key";
constexpr const char* kTestAppSecret = "analytics-test-secret";

struct StoredRow {
  std::string tableName;
  int64_t versionCode;
  std::string text;
};

// What the backend's database holds, read through a connection of the test's own.
std::vector<StoredRow> RowsIn(const std::filesystem::path& database) {
  sqlite3* db = nullptr;
  std::vector<StoredRow> rows;
  // Read-only mode creates no file, so a missing database gives an empty list and leaves the
  // backend's folder untouched.
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT table_name, version_code, row_text FROM event_rows ORDER BY rowid",
                       -1, &query, nullptr);
    // The query stays null when it cannot be prepared, for instance because the table does not
    // exist yet. The loop is then skipped, and finalizing null does nothing.
    while (query && sqlite3_step(query) == SQLITE_ROW) {
      // SQLite's text pointers last only until the next step, so the strings are copied into the
      // row here.
      rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(query, 0)),
                      sqlite3_column_int64(query, 1),
                      reinterpret_cast<const char*>(sqlite3_column_text(query, 2))});
    }
    sqlite3_finalize(query);
  }
  // Closed even after a failed open, since SQLite usually hands out a handle in that case too.
  sqlite3_close(db);
  return rows;
}

// Sorted so that comparisons do not depend on which request the backend stored first.
std::vector<std::string> EventNames(const std::vector<StoredRow>& rows) {
  std::vector<std::string> names;
  for (const StoredRow& row : rows) names.push_back(Columns(row.text)[kEventName]);
  std::sort(names.begin(), names.end());
  return names;
}

// The store's rows go through the statistics service to the stand-in backend's database.
class EventStoreBackendTest : public StoreTest {
 protected:
  void SetUp() override {
    // A fatal failure inside Start would otherwise only leave Start itself; this makes SetUp stop
    // as well.
    ASSERT_NO_FATAL_FAILURE(backend_.Start());
    VOQConfig config;
    config.serverUrl = backend_.url();
    config.appKey = kTestAppKey;
    config.appSecret = kTestAppSecret;
    config_ = std::make_unique<ScopedConfig>(config);
    client_ = std::make_unique<engine::WebClient>(
        world_, engine::WebClientSettings{backend_.certificateFile()});
    engine::GameObject& object = world_.CreateObject("VOQSDK");
    world_.DontDestroyOnLoad(object);
    object.AddComponent<HttpStat>().Init();
  }
  void TearDown() override {
    // The client goes first, so no request is still running against the backend when it stops.
    client_.reset();
    backend_.Stop();
  }

  // Steps frames until `done` holds (bounded, so a lost answer fails instead of hanging).
  template <class Condition>
  void PumpUntil(Condition done) {
    // At most 400 frames, about 6.7 seconds of game time at 60 frames a second. Each turn first
    // waits for the network, then ticks so that the answers are delivered.
    for (int i = 0; i < 400 && !done(); ++i) {
      if (client_->inFlight() > 0) client_->WaitForFinished(15.0);
      world_.Tick(1.0 / 60.0);
    }
    ASSERT_TRUE(done());
  }

  std::filesystem::path database() const { return backend_.dataDir() / "backend.sqlite"; }

  // Declared before the runner and the client, which are built on it, so it is destroyed after
  // them.
  engine::World world_;
  engine::RoutineRunner runner_{world_};
  test_support::TestBackend backend_{kTestAppKey, kTestAppSecret, "event-store-backend"};
  std::unique_ptr<ScopedConfig> config_;
  std::unique_ptr<engine::WebClient> client_;
};

TEST_F(EventStoreBackendTest, QueuedAndImmediateRowsReachTheDatabase) {
  BigDataSettings settings = Settings();
  settings.uploader = nullptr;  // the real statistics service
  BigDataManager store(settings);

  store.Enqueue("ad_impression", "", 0, 1, "", R"({"scene":"pass_video"})", true);
  for (int i = 0; i < 3; ++i) store.Enqueue("level_" + std::to_string(i), "", 0, 1, "", "", false);
  store.UploadBatch();
  // The store's flag covers its batch; the client's count also covers the row sent at once.
  PumpUntil([&] { return !store.uploadInFlight() && client_->inFlight() == 0; });
  EXPECT_EQ(store.pendingCount(), 0u);

  const std::vector<StoredRow> rows = RowsIn(database());
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(EventNames(rows),
            (std::vector<std::string>{"ad_impression", "level_0", "level_1", "level_2"}));
  for (const StoredRow& row : rows) {
    EXPECT_EQ(row.tableName, BigDataManager::kEventTable);
    EXPECT_EQ(row.versionCode, 13);
    EXPECT_EQ(Columns(row.text)[kAppKey], kTestAppKey);
  }
}

TEST_F(EventStoreBackendTest, ARunKilledWhileItsBatchIsInFlightStoresEveryRowOnce) {
  BigDataSettings settings = Settings();
  settings.uploader = nullptr;
  {
    BigDataManager store(settings);
    for (int i = 0; i < 3; ++i)
      store.Enqueue("first_" + std::to_string(i), "", 0, 1, "", "", false);
    store.UploadBatch();
    // The backend stores the batch and answers, but no frame delivers the answer: the cycles
    // that pass meanwhile send nothing again.
    ASSERT_TRUE(client_->WaitForFinished(15.0));
    // While a batch is in flight these calls must do nothing, or the three rows would go out
    // again.
    for (int i = 0; i < 5; ++i) store.UploadBatch();
    EXPECT_TRUE(store.uploadInFlight());
    ASSERT_EQ(RowsIn(database()).size(), 3u);
    ASSERT_TRUE(store.Save());  // the periodic save, made while the batch is in flight
    // Killed: the answer never arrives (it is dropped with the web client below).
    client_ = std::make_unique<engine::WebClient>(
        world_, engine::WebClientSettings{backend_.certificateFile()});
  }

  BigDataManager restarted(settings);  // the next start sends the saved rows again
  ASSERT_EQ(restarted.pendingCount(), 3u);
  restarted.Enqueue("second_0", "", 0, 1, "", "", false);
  // Sends three rows the backend already has plus a new one. The old ones must not make the batch
  // fail, or the new row would stay pending with them.
  restarted.UploadBatch();
  PumpUntil([&] { return !restarted.uploadInFlight() && client_->inFlight() == 0; });
  EXPECT_EQ(restarted.pendingCount(), 0u) << "a batch of rows already stored is answered as stored";

  EXPECT_EQ(EventNames(RowsIn(database())),
            (std::vector<std::string>{"first_0", "first_1", "first_2", "second_0"}));
}

TEST_F(EventStoreBackendTest, RowsStayPendingWhileTheBackendIsDown) {
  BigDataSettings settings = Settings();
  settings.uploader = nullptr;
  BigDataManager store(settings);
  store.Enqueue("level_0", "", 0, 1, "", "", false);
  // Stopped before the upload so that the request finds no server. TearDown stops the backend
  // again, so Stop has to accept a second call.
  backend_.Stop();

  store.UploadBatch();
  PumpUntil([&] { return !store.uploadInFlight(); });
  ASSERT_EQ(store.pendingCount(), 1u);
  // One failed upload raises the row's count from 0 to 1 and keeps the row.
  EXPECT_EQ(store.PendingRows()[0].times, 1);
}

}  // namespace
}  // namespace VOQ::testing
