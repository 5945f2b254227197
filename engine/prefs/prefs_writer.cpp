#include "engine/prefs/prefs_writer.h"

#include <utility>

namespace engine {

PrefsWriter::PrefsWriter(prefs_store::Connection db) : db_(std::move(db)) {}

PrefsWriter::~PrefsWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void PrefsWriter::Hand(prefs_store::Changes changes) {
  if (changes.empty()) return;
  {
    std::lock_guard lock(mutex_);
    queued_.Merge(std::move(changes));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

std::string PrefsWriter::WriteNow(prefs_store::Changes changes) {
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queued_.empty() && !busy_; });
  }
  std::lock_guard writing(writing_);
  return Write(std::move(changes));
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
    busy_ = true;
    lock.unlock();
    std::string error;
    {
      std::lock_guard writing(writing_);
      error = Write(std::move(changes));
    }
    lock.lock();
    busy_ = false;
    if (!error.empty()) error_ = std::move(error);
    if (queued_.empty()) idle_.notify_all();
  }
}

std::string PrefsWriter::Write(prefs_store::Changes changes) {
  prefs_store::Changes batch = std::exchange(failed_, {});
  batch.Merge(std::move(changes));
  if (batch.empty()) return {};
  std::string error = prefs_store::WriteChanges(db_.get(), batch);
  if (!error.empty()) failed_ = std::move(batch);
  return error;
}

}  // namespace engine
