#include "server/answer_hold.h"

namespace backend {

void AnswerHold::Wait() {
  std::unique_lock lock(mutex_);
  released_.wait_for(lock, length_, [this] { return isReleased_; });
}

void AnswerHold::Release() {
  {
    std::lock_guard lock(mutex_);
    isReleased_ = true;
  }
  released_.notify_all();
}

}  // namespace backend
