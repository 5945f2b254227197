#include "server/connection_workers.h"

#include <utility>

namespace backend {

ConnectionWorkers::ConnectionWorkers(size_t maxWorkers) : maxWorkers_(maxWorkers) {}

ConnectionWorkers::~ConnectionWorkers() {
  shutdown();
}

void ConnectionWorkers::enqueue(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    // Idle workers already count as taking a queued task each.
    if (idle_ < tasks_.size() && workers_.size() < maxWorkers_)
      workers_.emplace_back([this] { Work(); });
  }
  wake_.notify_one();
}

void ConnectionWorkers::shutdown() {
  std::vector<std::thread> ending;
  {
    std::lock_guard lock(mutex_);
    shuttingDown_ = true;
    ending.swap(workers_);
  }
  wake_.notify_all();
  for (std::thread& worker : ending) worker.join();
}

void ConnectionWorkers::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    wake_.wait(lock, [this] { return !tasks_.empty() || shuttingDown_; });
    --idle_;
    if (tasks_.empty()) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    task();
    lock.lock();
  }
}

}  // namespace backend
