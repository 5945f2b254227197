#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sdk/analytics/big_data_records.h"

namespace VOQ {

// The pending rows as one save sees them. Rows are shared with the store, never changed once
// made, so taking a snapshot copies pointers only.
using PendingSnapshot = std::vector<std::shared_ptr<const BigDataFinalData>>;

// The pending file's text: the JSON list of rows encrypted by the body cipher under the key of
// `keyUrl`, one line. Any thread.
std::string PendingFileText(const PendingSnapshot& rows, const std::string& keyUrl);

// Writes the event store's pending file on a worker thread, so no frame waits for JSON, the
// cipher or the disk. Each write replaces the file atomically. Writes are numbered by the
// caller's generation: a write waiting its turn is replaced by a newer one, and a write older
// than what is already on disk is skipped. The outcome of each background write is handed to
// `post` (the main-thread queue in the game), never run on the worker.
class PendingFileWriter {
 public:
  // (generation written, ok, the failure's reason).
  using Done = std::function<void(uint64_t generation, bool ok, const std::string& error)>;
  using Post = std::function<void(std::function<void()>)>;

  PendingFileWriter(std::filesystem::path file, std::string keyUrl, Post post);
  // Finishes the write in progress and the one waiting, then stops the worker.
  ~PendingFileWriter();
  PendingFileWriter(const PendingFileWriter&) = delete;
  PendingFileWriter& operator=(const PendingFileWriter&) = delete;

  // Queues a background write of `rows`; `done` is posted once it ends. Main thread.
  void WriteLater(PendingSnapshot rows, uint64_t generation, Done done);
  // Writes `rows` on the calling thread once the worker's current write ended (a waiting older
  // write is dropped). Answers whether the file now holds them. Main thread.
  bool WriteNow(const PendingSnapshot& rows, uint64_t generation, std::string* error);

  // Background writes queued or running. Main thread.
  bool busy() const;

 private:
  struct Job {
    PendingSnapshot rows;
    uint64_t generation = 0;
    Done done;
  };

  void Run();
  // Writes under writeMutex_ unless a newer generation is already on disk; answers the outcome.
  bool Write(const PendingSnapshot& rows, uint64_t generation, std::string* error);

  const std::filesystem::path file_;
  const std::string keyUrl_;
  const Post post_;

  mutable std::mutex mutex_;  // guards queued_, running_, stopping_
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<Job> queued_;
  bool running_ = false;
  bool stopping_ = false;

  std::mutex writeMutex_;  // one writer of the file at a time; guards written_
  std::optional<uint64_t> written_;

  std::thread worker_;
};

}  // namespace VOQ
