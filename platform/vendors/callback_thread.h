#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// The thread on which a stand-in vendor SDK calls back, as the real SDKs do from their own
// threads. Jobs run one at a time in the order posted. Any thread.
class CallbackThread {
 public:
  CallbackThread();
  // Runs the jobs still queued, then ends the thread.
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  void Post(std::function<void()> job);
  // Returns once every job posted before the call has run (not from a job itself).
  void Flush();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  uint64_t posted_ = 0;
  uint64_t finished_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
