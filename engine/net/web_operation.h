#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/net/web_request.h"

namespace engine {

class WebClient;

// One request handed to a WebClient, as the main thread sees it: not done until its answer (or
// failure) is delivered in a frame, then done with its response for good. Main thread only.
class WebOperation {
 public:
  using Completion = std::function<void(const WebResponse&)>;

  WebOperation(const WebOperation&) = delete;
  WebOperation& operator=(const WebOperation&) = delete;

  bool isDone() const { return done_; }
  // Meaningful once done.
  const WebResponse& response() const { return response_; }
  // Stops the transfer; it is then delivered as Cancelled in a coming frame, unless its answer
  // was already on the way. Does nothing once done.
  void Cancel();

 private:
  friend class WebClient;
  WebOperation(uint64_t id, WebClient* client, Completion completion)
      : id_(id), client_(client), completion_(std::move(completion)) {}

  uint64_t id_;
  WebClient* client_;  // null once delivered or when the client is gone
  Completion completion_;
  bool done_ = false;
  WebResponse response_;
};

// A routine wait: `co_await WaitForWebRequest(operation);` resumes in the frame that delivers it.
class WaitForWebRequest {
 public:
  explicit WaitForWebRequest(std::shared_ptr<const WebOperation> operation)
      : operation_(std::move(operation)) {}
  bool Ready() const { return !operation_ || operation_->isDone(); }

 private:
  std::shared_ptr<const WebOperation> operation_;
};

}  // namespace engine
