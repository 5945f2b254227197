#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/web_operation.h"
#include "engine/net/web_request.h"
#include "engine/scene/world.h"

namespace engine {

struct WebClientSettings {
  // PEM file of the certificate authorities to trust in place of the system's (a loopback
  // service's own certificate, say); empty trusts the system's.
  std::string caFile;
};

// Makes web requests over HTTP(S) without blocking a frame. Transfers run on one worker thread
// (libcurl multi, so connections to one host are kept alive and reused); their results are
// delivered on the main thread at the start of a frame (the world's Input phase), where the
// operation becomes done and its completion, if any, is called. Registers itself as the world's
// WebClient service. Destroy it before its world; requests still in flight then end without
// being delivered.
class WebClient {
 public:
  explicit WebClient(World& world, WebClientSettings settings = {});
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Starts a request. Main thread.
  std::shared_ptr<WebOperation> Send(WebRequest request, WebOperation::Completion completion = {});
  // Requests sent and not yet delivered. Main thread.
  size_t inFlight() const { return operations_.size(); }
  // Blocks the calling thread until a finished transfer waits for delivery or `maxSeconds` of
  // real time have passed; answers whether one waits. For runners that step frames by hand.
  bool WaitForFinished(double maxSeconds) const;

 private:
  friend class WebOperation;
  struct Transfer;
  struct Finished {
    uint64_t id;
    WebResponse response;
  };

  void Cancel(uint64_t id);
  void Deliver();
  void RunWorker();
  void Wake();

  World& world_;
  const WebClientSettings settings_;
  World::HookId hook_ = 0;
  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, std::shared_ptr<WebOperation>> operations_;  // main thread
  std::vector<Finished> delivering_;                                        // main thread

  // Shared with the worker, under mutex_.
  mutable std::mutex mutex_;
  mutable std::condition_variable finishedSignal_;
  std::vector<std::unique_ptr<Transfer>> submitted_;
  std::vector<uint64_t> cancelled_;
  std::vector<Finished> finished_;
  bool stopping_ = false;

  void* multi_ = nullptr;  // the worker's CURLM
  std::thread worker_;
};

}  // namespace engine
