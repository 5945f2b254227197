#pragma once

#include <string_view>

namespace engine {

// The output that makes sounds audible: a sound card backend on a desktop, nothing in the
// headless runner. The audio player decides what reaches it (switches, the current track).
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Plays the named clip once, over whatever else is playing.
  virtual void PlaySound(std::string_view name) = 0;
  // Loops the named clip as background music, replacing the track that was looping.
  virtual void StartMusic(std::string_view name) = 0;
  virtual void StopMusic() = 0;
};

}  // namespace engine
