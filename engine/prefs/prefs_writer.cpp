/*
 * Writes batches of changes to the database on a thread that starts with the first batch handed
 * over, or on the caller's thread for a save that must answer. mutex_ guards the queue, the flags
 * and the error, while writing_ is held around each write, so batches can be queued during one.
 * Rows of finished batches go back to the caller for reuse.
 */
#include "engine/prefs/prefs_writer.h"

#include <utility>

namespace engine {
namespace {

// Moves rows into `spare` while it holds fewer than `most`; the rest are freed with `from`.
void KeepForReuse(prefs_store::Changes::Rows& from, prefs_store::SpareRows& spare, size_t most) {
  spare.reserve(most);
  while (!from.empty() && spare.size() < most) spare.push_back(from.extract(from.begin()));
}

void KeepForReuse(prefs_store::SpareRows& from, prefs_store::SpareRows& spare, size_t most) {
  spare.reserve(most);
  while (!from.empty() && spare.size() < most) {
    spare.push_back(std::move(from.back()));
    from.pop_back();
  }
  from.clear();
}

}  // namespace

PrefsWriter::PrefsWriter(prefs_store::Connection db) : db_(std::move(db)) {}

PrefsWriter::~PrefsWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void PrefsWriter::Hand(prefs_store::Changes&& changes, prefs_store::SpareRows& spare) {
  if (changes.empty()) return;
  {
    std::lock_guard lock(mutex_);
    queued_.Merge(std::move(changes));
    KeepForReuse(changes.rows, spare, kMaxSpareRows);
    KeepForReuse(spent_, spare, kMaxSpareRows);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changes = {};
  wake_.notify_one();
}

std::string PrefsWriter::WriteNow(prefs_store::Changes changes) {
  {
    std::unique_lock lock(mutex_);
    // Waits out the queue first, so older changes cannot land on top of these.
    idle_.wait(lock, [this] { return queued_.empty() && !busy_; });
  }
  std::lock_guard writing(writing_);
  return Write(changes);
}

std::string PrefsWriter::TakeError() {
  std::lock_guard lock(mutex_);
  return std::exchange(error_, {});
}

void PrefsWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (queued_.empty()) return;  // stopping, with nothing left to write
    prefs_store::Changes changes = std::exchange(queued_, {});
    // Set before unlocking: the queue is already empty, and WriteNow would otherwise take the
    // running write for finished.
    busy_ = true;
    lock.unlock();
    std::string error;
    {
      std::lock_guard writing(writing_);
      error = Write(changes);
    }
    lock.lock();
    busy_ = false;
    // A later success does not clear an earlier error; it stays until TakeError.
    if (!error.empty()) error_ = std::move(error);
    KeepForReuse(changes.rows, spent_, kMaxSpareRows);
    if (queued_.empty()) idle_.notify_all();
  }
}

std::string PrefsWriter::Write(prefs_store::Changes& changes) {
  if (!failed_.empty()) {
    // The failed rows go first, the newer ones over them.
    failed_.Merge(std::move(changes));
    // With a=1 and b=2 failed and b=3 new, the batch becomes a=1 and b=3.
    std::swap(changes, failed_);
    failed_ = {};
  }
  if (changes.empty()) return {};
  std::string error = prefs_store::WriteChanges(db_.get(), changes);
  // failed_ is empty here, so the swap also leaves nothing behind in `changes`.
  if (!error.empty()) std::swap(failed_, changes);
  return error;
}

}  // namespace engine
