/*
 * Saves event rows to one encrypted file, from a worker thread or on the caller's own. WriteLater
 * leaves a job in a single slot, Run takes it out, and both paths meet in Write, which builds the
 * text and replaces the file. One mutex covers the slot and the flags and is not held during a
 * write; a second covers the file and the last generation written.
 */
#include "sdk/analytics/pending_file_writer.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/storage/atomic_file.h"
#include "sdk/core/encry_util.h"

namespace VOQ {

std::string PendingFileText(const PendingSnapshot& rows, const std::string& keyUrl) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& row : rows)
    list.push_back({{"logs", row->logs}, {"createDate", row->createDate}, {"times", row->times}});
  // Invalid UTF-8 in a row is replaced instead of making dump throw, so one bad string can't fail
  // the whole save.
  const std::string json =
      list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return EncryUtil::EncryData(json, keyUrl, EntryType::AES).value_or("") + "\n";
}

PendingFileWriter::PendingFileWriter(std::filesystem::path file, std::string keyUrl, Post post)
    : file_(std::move(file)), keyUrl_(std::move(keyUrl)), post_(std::move(post)) {
  // Started in the body, once the other members are built, because Run uses them at once.
  worker_ = std::thread([this] { Run(); });
}

PendingFileWriter::~PendingFileWriter() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the worker can't miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void PendingFileWriter::WriteLater(PendingSnapshot rows, uint64_t generation, Done done) {
  {
    std::lock_guard lock(mutex_);
    // Overwrites a job still waiting, whose done is then never posted.
    queued_ = Job{std::move(rows), generation, std::move(done)};
  }
  wake_.notify_all();
}

bool PendingFileWriter::WriteNow(const PendingSnapshot& rows, uint64_t generation,
                                 std::string* error) {
  {
    std::unique_lock lock(mutex_);
    if (queued_ && queued_->generation <= generation) queued_.reset();
    idle_.wait(lock, [this] { return !running_; });
  }
  return Write(rows, generation, error);
}

bool PendingFileWriter::busy() const {
  std::lock_guard lock(mutex_);
  return running_ || queued_.has_value();
}

void PendingFileWriter::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || queued_.has_value(); });
      if (!queued_) return;  // stopping with nothing left to write
      job = std::move(*queued_);
      queued_.reset();
      running_ = true;
    }
    std::string error;
    const bool ok = Write(job.rows, job.generation, &error);
    job.rows.clear();  // the rows go before the outcome is posted
    if (job.done) {
      // Posted before running_ clears, so WriteNow's wait ends after this outcome was handed over.
      post_([done = std::move(job.done), generation = job.generation, ok,
             error = std::move(error)] { done(generation, ok, error); });
    }
    {
      std::lock_guard lock(mutex_);
      running_ = false;
    }
    idle_.notify_all();
  }
}

bool PendingFileWriter::Write(const PendingSnapshot& rows, uint64_t generation,
                              std::string* error) {
  std::lock_guard lock(writeMutex_);
  // With 7 on disk, a late job 5 writes nothing and still reports success. An equal number is
  // skipped too, so changed rows need a higher one.
  if (written_ && *written_ >= generation) return true;  // a newer save is already on disk
  std::string text;
  try {
    text = PendingFileText(rows, keyUrl_);
  } catch (const std::exception& failure) {
    if (error) *error = std::string("the pending rows could not be encrypted: ") + failure.what();
    return false;
  }
  if (const engine::Result<void> written = engine::WriteFileAtomically(file_, text); !written) {
    if (error) *error = written.error();
    return false;
  }
  // Set after a successful write, so a failed generation can be tried again.
  written_ = generation;
  return true;
}

}  // namespace VOQ
