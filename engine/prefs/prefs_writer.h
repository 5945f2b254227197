#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/prefs/prefs_store.h"

namespace engine {

// Writes a store's changes to its file, either on its own thread (Hand: the caller does not wait
// for the disk) or on the caller's (WriteNow). Writes happen one at a time in the order the
// changes were given; changes handed while a write runs are merged and go in one transaction
// after it. Changes whose write failed are kept and written again with the next ones.
//
// Hand, WriteNow and TakeError are called from one thread (the store's owner); the writing
// thread starts with the first Hand.
class PrefsWriter {
 public:
  explicit PrefsWriter(prefs_store::Connection db);
  // Finishes the writes already handed, then closes the file.
  ~PrefsWriter();
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  // Queues `changes` for the writing thread and returns at once. Rows already written (and rows
  // left over from merging) move into `spare`, so the caller can reuse their nodes and strings
  // for later changes instead of allocating new ones; at most kMaxSpareRows are kept there.
  void Hand(prefs_store::Changes&& changes, prefs_store::SpareRows& spare);
  // Waits for the handed writes, then writes `changes` (with any that failed before) on this
  // thread. Answers the error text, empty on success.
  std::string WriteNow(prefs_store::Changes changes);
  // The error of the last background write that failed since the last call, or empty.
  std::string TakeError();

  static constexpr size_t kMaxSpareRows = 64;

 private:
  void Run();
  // Writes `failed_` merged with `changes`; on failure everything stays in `failed_`, on success
  // the written rows are left in `changes` for reuse. Called with `writing_` held.
  std::string Write(prefs_store::Changes& changes);

  prefs_store::Connection db_;
  std::mutex writing_;  // held for the length of one write, and over `failed_`
  prefs_store::Changes failed_;

  std::mutex mutex_;  // guards what follows
  std::condition_variable wake_;
  std::condition_variable idle_;
  prefs_store::Changes queued_;
  prefs_store::SpareRows spent_;  // rows written or merged away, for the owner to reuse
  bool busy_ = false;             // the thread is writing what it took from `queued_`
  bool stopping_ = false;
  std::string error_;
  std::thread thread_;
};

}  // namespace engine
