#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace backend {

// Holds answers back: Wait returns after the hold's length, or at once when the hold has been
// released (the service stopping), so held requests never delay a shutdown. Any thread.
class AnswerHold {
 public:
  explicit AnswerHold(std::chrono::milliseconds length) : length_(length) {}

  void Wait();
  // Ends every current and later Wait at once.
  void Release();

 private:
  const std::chrono::milliseconds length_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool isReleased_ = false;
};

}  // namespace backend
