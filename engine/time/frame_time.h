#pragma once

#include <cstdint>

namespace engine {

// The clocks of one frame, as game code reads them. Scaled time stops when timeScale is 0;
// unscaled ("real") time does not.
struct FrameTime {
  double deltaTime = 0;          // scaled seconds since the previous frame
  double unscaledDeltaTime = 0;  // real seconds since the previous frame
  double time = 0;               // scaled seconds since start
  double unscaledTime = 0;       // real seconds since start
  double timeScale = 1;
  uint64_t frameCount = 0;
  int targetFrameRate = 60;
};

}  // namespace engine
