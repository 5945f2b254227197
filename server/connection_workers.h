#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace backend {

// The HTTP server's task queue, one task per accepted connection. A connection is served by a
// free worker, or by a new one while fewer than `maxWorkers` exist; only past that does it wait
// in line. So idle or slow connections (each held for at most the server's read time-out) take
// a worker of their own and never all of them: the pool grows to the connections open at once
// and keeps its workers for later connections.
class ConnectionWorkers : public httplib::TaskQueue {
 public:
  explicit ConnectionWorkers(size_t maxWorkers);
  ~ConnectionWorkers() override;
  ConnectionWorkers(const ConnectionWorkers&) = delete;
  ConnectionWorkers& operator=(const ConnectionWorkers&) = delete;

  void enqueue(std::function<void()> task) override;
  // Runs the tasks already queued, then ends every worker. Safe to call twice.
  void shutdown() override;

 private:
  void Work();

  const size_t maxWorkers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> workers_;
  size_t idle_ = 0;
  bool shuttingDown_ = false;
};

}  // namespace backend
