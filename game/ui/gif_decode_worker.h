#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/gif_decoder.h"

namespace game {

// The one background thread that decodes GIF bytes, at below-normal priority so that decoding
// never competes with the frame. What it decodes comes back through the main-thread queue: the
// summary first, then each frame in order; a job withdrawn before its results arrive gets
// nothing more. Decode and Withdraw are called on the main thread, and every callback runs there.
class GifDecodeWorker {
 public:
  using Job = uint64_t;
  struct Callbacks {
    std::function<void(int loopCount, int width, int height)> onSummary;
    std::function<void(const engine::GifFrame& frame)> onFrame;
    std::function<void(const std::string& error)> onFailure;
  };

  // The process's worker; its thread starts with the first job.
  static GifDecodeWorker& Shared();

  GifDecodeWorker() = default;
  ~GifDecodeWorker();
  GifDecodeWorker(const GifDecodeWorker&) = delete;
  GifDecodeWorker& operator=(const GifDecodeWorker&) = delete;

  Job Decode(std::vector<uint8_t> bytes, Callbacks callbacks);
  void Withdraw(Job job);

 private:
  struct Pending {
    Job job;
    std::vector<uint8_t> bytes;
  };
  void Run();
  void Deliver(Job job, std::optional<engine::DecodedGif> gif, std::string error);

  using ActiveJobs = std::map<Job, Callbacks>;

  // Main thread only. Shared with the posted results, which may run after the worker is gone.
  Job nextJob_ = 1;
  const std::shared_ptr<ActiveJobs> active_ = std::make_shared<ActiveJobs>();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Pending> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace game
