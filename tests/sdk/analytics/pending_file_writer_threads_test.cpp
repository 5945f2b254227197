/*
 * Exercises the writer that saves pending rows to an encrypted file, in the background or at once.
 * Every write carries a generation number, and the file must end with the highest one whatever
 * order the writes finish in. Outcomes are posted to a queue that the test runs itself, so
 * callbacks execute on the test's thread. Tests wait for the writer to go idle, then run the queue
 * or decrypt the file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/analytics/pending_file_writer.h"
#include "sdk/core/encry_util.h"
#include "tests/sdk/analytics/store_fixture.h"

namespace VOQ::testing {
namespace {

constexpr const char* kKeyUrl = "https://stat.example.com";

// Collects what the writer posts, for the test's own thread to run, as the main-thread queue
// would.
class PostedQueue {
 public:
  PendingFileWriter::Post Poster() {
    // The returned function keeps a pointer to this queue, so the queue must outlive the writer.
    // Here it is a fixture member and the writers are locals of the test bodies.
    return [this](std::function<void()> action) {
      // Posts can come from the writer's thread while the test thread is using the list.
      std::lock_guard lock(mutex_);
      actions_.push_back(std::move(action));
    };
  }
  void RunAll() {
    std::vector<std::function<void()>> actions;
    {
      std::lock_guard lock(mutex_);
      // Taken out under the lock but run after its release. An action that posted again would
      // otherwise deadlock on the mutex.
      actions.swap(actions_);
    }
    for (auto& action : actions) action();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> actions_;
};

PendingSnapshot Rows(int count, const std::string& prefix) {
  PendingSnapshot rows;
  // Names run from 0 to count - 1: Rows(30, "row") gives row0 to row29.
  for (int i = 0; i < count; ++i)
    rows.push_back(std::make_shared<const BigDataFinalData>(
        BigDataFinalData{prefix + std::to_string(i), "2024-03-10 12:00:00", 0}));
  return rows;
}

// The rows' logs as the file holds them.
std::string Decrypted(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  std::getline(in, line);
  // Text that cannot be decrypted becomes an empty string, so the searches for expected rows fail
  // instead of crashing.
  return EncryUtil::DecrypData(line, kKeyUrl, EntryType::AES).value_or("");
}

void AwaitIdle(const PendingFileWriter& writer) {
  // Gives up after 5000 sleeps of a millisecond, at least five seconds, so a stuck writer fails
  // the test.
  for (int i = 0; i < 5000 && writer.busy(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_FALSE(writer.busy());
}

class PendingFileWriterTest : public StoreTest {
 protected:
  std::filesystem::path file() const { return folder_ / "bigdata.dat"; }
  PostedQueue posted_;
};

TEST_F(PendingFileWriterTest, BackgroundWritesEndWithTheNewestRowsAndReportOnTheCallersQueue) {
  PendingFileWriter writer(file(), kKeyUrl, posted_.Poster());
  std::vector<uint64_t> reported;
  // Each generation has one row more than the last, so row29 exists only in generation 30 and
  // identifies the newest write.
  for (uint64_t generation = 1; generation <= 30; ++generation) {
    writer.WriteLater(Rows(static_cast<int>(generation), "row"), generation,
                      [&](uint64_t written, bool ok, const std::string& error) {
                        EXPECT_TRUE(ok) << error;
                        reported.push_back(written);
                      });
  }
  AwaitIdle(writer);
  EXPECT_TRUE(reported.empty()) << "outcomes wait for the caller's queue";
  posted_.RunAll();
  ASSERT_FALSE(reported.empty());
  // Only the last report is fixed. Earlier generations may have been replaced while waiting and
  // need not appear.
  EXPECT_EQ(reported.back(), 30u) << "waiting writes give way to newer ones";
  const std::string text = Decrypted(file());
  EXPECT_NE(text.find("\"row29\""), std::string::npos) << text.substr(0, 200);
}

TEST_F(PendingFileWriterTest, AnImmediateWriteIsNeverUndoneByAnOlderBackgroundOne) {
  PendingFileWriter writer(file(), kKeyUrl, posted_.Poster());
  // Two thousand rows make it likely that this write is still under way when the immediate one
  // arrives.
  writer.WriteLater(Rows(2000, "old"), 1, {});
  std::string error;
  ASSERT_TRUE(writer.WriteNow(Rows(1, "new"), 2, &error)) << error;
  writer.WriteLater(Rows(3, "older"), 1, {});  // an outcome of an earlier change, late
  AwaitIdle(writer);
  const std::string text = Decrypted(file());
  EXPECT_NE(text.find("\"new0\""), std::string::npos) << text.substr(0, 200);
  // Matches both "old0" and "older0", so one search rules out either stale write.
  EXPECT_EQ(text.find("old"), std::string::npos);
}

TEST_F(PendingFileWriterTest, AFailedWriteIsReportedWithItsReason) {
  // A directory with the temporary file's name cannot be opened as a file for writing.
  std::filesystem::create_directories(folder_ / "bigdata.dat.tmp");  // blocks the temporary file
  PendingFileWriter writer(file(), kKeyUrl, posted_.Poster());
  std::optional<std::string> failure;
  writer.WriteLater(Rows(1, "row"), 1, [&](uint64_t, bool ok, const std::string& error) {
    if (!ok) failure = error;
  });
  AwaitIdle(writer);
  posted_.RunAll();
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("cannot create"), std::string::npos) << *failure;
}

}  // namespace
}  // namespace VOQ::testing
