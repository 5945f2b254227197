#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_device.h"

namespace engine {

// The sound card, through SDL's audio and SDL2_mixer: effects mixed on their own channels over
// one looping music track. A clip is the WAV file named after it in the sounds folder ("click"
// plays click.wav), read on first use and kept. A clip that is missing or unreadable, or a
// name that is not a plain file name, is logged once as a warning and stays silent; the game
// plays on. Main thread only (SDL mixes on its own thread behind these calls).
class SdlMixerDevice final : public AudioDevice {
 public:
  // Opens the default audio output (SDL_AUDIODRIVER chooses the driver). Without one it logs a
  // warning and answers nullptr, and the game runs silent.
  static std::unique_ptr<SdlMixerDevice> Open(std::filesystem::path soundsFolder);
  ~SdlMixerDevice() override;
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  void PlaySound(std::string_view name) override;
  void StartMusic(std::string_view name) override;
  void StopMusic() override;

 private:
  explicit SdlMixerDevice(std::filesystem::path soundsFolder);
  Mix_Chunk* Effect(std::string_view name);
  Mix_Music* Music(std::string_view name);

  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
  };

  std::filesystem::path folder_;
  // A name maps to nullptr once its clip failed, so it is reported only the first time.
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>, std::less<>> effects_;
  std::map<std::string, std::unique_ptr<Mix_Music, MusicFree>, std::less<>> music_;
};

}  // namespace engine
