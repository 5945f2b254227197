/*
 * Runs posted jobs on one worker thread, first in, first out. Callers and worker share the queue
 * and two job counters under one mutex; the counters let Flush wait for a given point in the
 * queue.
 */
#include "platform/vendors/callback_thread.h"

#include <exception>
#include <utility>

#include "engine/log/log.h"

namespace platform {

CallbackThread::CallbackThread() : thread_([this] { Run(); }) {}

CallbackThread::~CallbackThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void CallbackThread::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    ++posted_;
  }
  wake_.notify_one();
}

void CallbackThread::Flush() {
  std::unique_lock lock(mutex_);
  // Jobs posted later are not waited for: with 5 posted and 3 finished, the wait ends when
  // finished_ reaches 5.
  const uint64_t target = posted_;
  idle_.wait(lock, [&] { return finished_ >= target; });
}

void CallbackThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked while the job runs, so that a job may itself call Post.
    lock.unlock();
    try {
      if (job) job();
    } catch (const std::exception& e) {
      engine::LogError(std::string("stand-in vendor callback failed: ") + e.what());
    }
    lock.lock();
    ++finished_;
    idle_.notify_all();
  }
}

}  // namespace platform
