#include "game/ui/gif_decode_worker.h"

#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <utility>

#include "engine/log/log.h"
#include "sdk/core/main_thread_dispatcher.h"

namespace game {
namespace {

// The nice value of the decoding thread: below the game's normal priority.
constexpr int kBelowNormalNice = 10;

}  // namespace

GifDecodeWorker& GifDecodeWorker::Shared() {
  // Kept for the process: its thread may still be decoding while statics are destroyed.
  static GifDecodeWorker* worker = new GifDecodeWorker();
  return *worker;
}

GifDecodeWorker::~GifDecodeWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

GifDecodeWorker::Job GifDecodeWorker::Decode(std::vector<uint8_t> bytes, Callbacks callbacks) {
  const Job job = nextJob_++;
  active_->emplace(job, std::move(callbacks));
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({job, std::move(bytes)});
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
  return job;
}

void GifDecodeWorker::Withdraw(Job job) {
  active_->erase(job);
  std::lock_guard lock(mutex_);
  std::erase_if(queue_, [job](const Pending& p) { return p.job == job; });
}

void GifDecodeWorker::Run() {
  if (setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBelowNormalNice) != 0)
    engine::LogWarning("GIF decoding runs at normal priority: the priority could not be lowered");
  while (true) {
    Pending next;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    std::string error;
    std::optional<engine::DecodedGif> gif = engine::DecodeGif(next.bytes, &error);
    Deliver(next.job, std::move(gif), std::move(error));
  }
}

void GifDecodeWorker::Deliver(Job job, std::optional<engine::DecodedGif> gif, std::string error) {
  // One posted action per step keeps the main thread's frames short; each step looks the job up
  // again, so a withdrawal between two frames stops the rest.
  auto decoded = std::make_shared<engine::DecodedGif>(gif ? std::move(*gif) : engine::DecodedGif{});
  auto step = [active = active_, job](auto&& call) {
    VOQ::MainThreadDispatcher::Enqueue([active, job, call = std::move(call)] {
      const auto it = active->find(job);
      if (it == active->end()) return;
      // A copy, so that a callback may withdraw its own job.
      Callbacks callbacks = it->second;
      call(callbacks);
    });
  };
  if (!gif) {
    step([error](Callbacks& c) {
      if (c.onFailure) c.onFailure(error);
    });
  } else {
    step([decoded](Callbacks& c) {
      if (c.onSummary) c.onSummary(decoded->loopCount, decoded->width, decoded->height);
    });
    for (size_t i = 0; i < decoded->frames.size(); ++i)
      step([decoded, i](Callbacks& c) {
        if (c.onFrame) c.onFrame(decoded->frames[i]);
      });
  }
  // The job is done once its last step ran.
  VOQ::MainThreadDispatcher::Enqueue([active = active_, job] { active->erase(job); });
}

}  // namespace game
