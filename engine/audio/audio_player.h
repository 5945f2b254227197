#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/request_ring.h"

namespace engine {

enum class AudioRequestKind { Sound, Music, StopMusic };

// One request made of the audio player, as tests and the headless runner read it back.
struct AudioRequest {
  AudioRequestKind kind = AudioRequestKind::Sound;
  std::string name;      // the clip; empty for StopMusic
  double time = 0;       // unscaled seconds of the current world's clock; 0 without a world
  bool skipped = false;  // its switch was off, so nothing was heard
};

// Named one-shot sounds and one looping background track, each behind an on/off switch.
// Switching music off silences the track but remembers it; switching music on again resumes it.
// A sound asked for while sound is off is not played later.
//
// Every request is recorded, those made while switched off marked skipped, in a log that keeps
// the most recent `logCapacity` entries; recording does not allocate once the log is full. The
// device is optional: without one the log is the only output.
//
// Main thread only.
class AudioPlayer {
 public:
  static constexpr size_t kDefaultLogCapacity = 256;

  explicit AudioPlayer(size_t logCapacity = kDefaultLogCapacity);
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // The device is not owned and must outlive its use; nullptr detaches it. A track that is
  // playing moves over to the new device.
  void SetDevice(AudioDevice* device);

  void PlaySound(std::string_view name);
  // Makes `name` the looping background track (one at a time). Asking again for the track that
  // is already playing lets it play on rather than restarting it.
  void PlayMusic(std::string_view name);
  // Stops the track and forgets it, so switching music on again plays nothing.
  void StopMusic();

  bool soundOn() const { return soundOn_; }
  void SetSoundOn(bool on) { soundOn_ = on; }
  bool musicOn() const { return musicOn_; }
  void SetMusicOn(bool on);

  // The chosen background track, kept while music is switched off; empty when none.
  const std::string& musicTrack() const { return track_; }
  // True while a track is chosen and music is on: the track is audible.
  bool isMusicPlaying() const { return musicOn_ && !track_.empty(); }

  // The recorded requests, oldest first.
  std::vector<AudioRequest> Requests() const;
  void ClearRequests();
  // Back to a new player's state: switches on, no track (the device is told to stop), empty log.
  // The device stays attached.
  void Reset();

 private:
  void Record(AudioRequestKind kind, std::string_view name, bool skipped);

  AudioDevice* device_ = nullptr;
  bool soundOn_ = true;
  bool musicOn_ = true;
  std::string track_;
  RequestRing<AudioRequest> log_;
};

// The process-wide player that game code plays through.
AudioPlayer& SharedAudio();

}  // namespace engine
