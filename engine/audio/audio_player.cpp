/*
 * Logs play and stop requests in a ring, then forwards them to the device when one is attached and
 * the matching switch allows it. track_ holds the chosen music apart from what is audible, so
 * switching music or devices starts and stops playback without losing the choice. The device is
 * told to stop before track_ is cleared, because isMusicPlaying() depends on it.
 */
#include "engine/audio/audio_player.h"

#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr size_t kReservedNameLength = 32;

double CurrentTime() {
  const World* world = World::Current();
  return world ? world->time().unscaledTime : 0;
}

}  // namespace

AudioPlayer::AudioPlayer(size_t logCapacity)
    : log_(logCapacity, [](AudioRequest& entry) { entry.name.reserve(kReservedNameLength); }) {}

void AudioPlayer::SetDevice(AudioDevice* device) {
  // Going on with the same device would stop its track and start it again.
  if (device == device_) return;
  if (device_ && isMusicPlaying()) device_->StopMusic();
  device_ = device;
  if (device_ && isMusicPlaying()) device_->StartMusic(track_);
}

void AudioPlayer::PlaySound(std::string_view name) {
  Record(AudioRequestKind::Sound, name, !soundOn_);
  if (soundOn_ && device_) device_->PlaySound(name);
}

void AudioPlayer::PlayMusic(std::string_view name) {
  Record(AudioRequestKind::Music, name, !musicOn_);
  if (track_ == name) return;
  // The choice is stored even with music off or no device, so SetMusicOn(true) or SetDevice() can
  // start the latest track later.
  track_.assign(name);
  if (musicOn_ && device_) device_->StartMusic(track_);
}

void AudioPlayer::StopMusic() {
  Record(AudioRequestKind::StopMusic, {}, false);
  if (isMusicPlaying() && device_) device_->StopMusic();
  track_.clear();
}

void AudioPlayer::SetMusicOn(bool on) {
  if (on == musicOn_) return;
  musicOn_ = on;
  if (!device_ || track_.empty()) return;
  if (on)
    device_->StartMusic(track_);
  else
    device_->StopMusic();
}

std::vector<AudioRequest> AudioPlayer::Requests() const {
  return log_.Entries();
}

void AudioPlayer::ClearRequests() {
  log_.Clear();
}

void AudioPlayer::Reset() {
  if (isMusicPlaying() && device_) device_->StopMusic();
  track_.clear();
  soundOn_ = true;
  musicOn_ = true;
  ClearRequests();
}

void AudioPlayer::Record(AudioRequestKind kind, std::string_view name, bool skipped) {
  AudioRequest& entry = log_.Add();
  entry.kind = kind;
  entry.name.assign(name);
  entry.time = CurrentTime();
  entry.skipped = skipped;
}

AudioPlayer& SharedAudio() {
  static AudioPlayer shared;
  return shared;
}

}  // namespace engine
