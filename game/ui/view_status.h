#pragma once

#include <cstdint>
#include <functional>

namespace game {

// What a view tells whoever opened it.
enum class ViewStatus : int32_t {
  ShowSuccess = 0,
  BusinessCompleted = 1,
  BusinessFailed = 2,
  Destroy = 3,
};

// The opener's callback for a view's status; may be empty.
using ViewStatusHandler = std::function<void(ViewStatus)>;

}  // namespace game
