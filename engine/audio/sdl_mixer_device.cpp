#include "engine/audio/sdl_mixer_device.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/log/log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// Enough for a burst of tile moves, clears and a popup at once.
constexpr int kEffectChannels = 16;

bool IsPlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

// The clip of `name` in `clips`, read by `load` from its file in `folder` on first use. A clip
// that fails (or a name that is no plain file name) is kept as nullptr and warned about once.
template <class Clips, class Load>
auto* Cached(Clips& clips, const std::filesystem::path& folder, std::string_view name,
             std::string_view kind, Load load) {
  if (const auto known = clips.find(name); known != clips.end()) return known->second.get();
  const std::string text(name);
  typename Clips::mapped_type::pointer clip = nullptr;
  if (!IsPlainName(name)) {
    LogWarning("audio: \"" + text + "\" is not a sound name; it stays silent");
  } else {
    clip = load((folder / (text + ".wav")).c_str());
    if (!clip)
      LogWarning("audio: cannot read the " + std::string(kind) + " \"" + text + "\" (" +
                 Mix_GetError() + "); it stays silent");
  }
  clips.emplace(text, clip);
  return clip;
}

}  // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(std::filesystem::path soundsFolder) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("audio: no sound output (") + SDL_GetError() + "); playing silent");
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
    LogWarning(std::string("audio: cannot open the sound output (") + Mix_GetError() +
               "); playing silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kEffectChannels);
  return std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice(std::move(soundsFolder)));
}

SdlMixerDevice::SdlMixerDevice(std::filesystem::path soundsFolder)
    : folder_(std::move(soundsFolder)) {}

SdlMixerDevice::~SdlMixerDevice() {
  // Nothing may be playing while its clip is freed.
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  effects_.clear();
  music_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerDevice::PlaySound(std::string_view name) {
  // With every channel busy the effect is dropped rather than cutting another one off.
  if (Mix_Chunk* chunk = Effect(name)) Mix_PlayChannel(-1, chunk, 0);
}

void SdlMixerDevice::StartMusic(std::string_view name) {
  Mix_HaltMusic();
  if (Mix_Music* music = Music(name)) Mix_PlayMusic(music, -1);
}

void SdlMixerDevice::StopMusic() {
  Mix_HaltMusic();
}

Mix_Chunk* SdlMixerDevice::Effect(std::string_view name) {
  return Cached(effects_, folder_, name, "sound",
                [](const char* file) { return Mix_LoadWAV(file); });
}

Mix_Music* SdlMixerDevice::Music(std::string_view name) {
  return Cached(music_, folder_, name, "music", Mix_LoadMUS);
}

}  // namespace engine
