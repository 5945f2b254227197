#include "engine/audio/audio_player.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr size_t kReservedNameLength = 32;

double CurrentTime() {
  const World* world = World::Current();
  return world ? world->time().unscaledTime : 0;
}

}  // namespace

AudioPlayer::AudioPlayer(size_t logCapacity) : log_(std::max<size_t>(logCapacity, 1)) {
  for (AudioRequest& entry : log_) entry.name.reserve(kReservedNameLength);
}

void AudioPlayer::SetDevice(AudioDevice* device) {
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
  std::vector<AudioRequest> out;
  out.reserve(logSize_);
  const size_t first = (logNext_ + log_.size() - logSize_) % log_.size();
  for (size_t i = 0; i < logSize_; ++i) out.push_back(log_[(first + i) % log_.size()]);
  return out;
}

void AudioPlayer::ClearRequests() {
  logNext_ = 0;
  logSize_ = 0;
}

void AudioPlayer::Reset() {
  if (isMusicPlaying() && device_) device_->StopMusic();
  track_.clear();
  soundOn_ = true;
  musicOn_ = true;
  ClearRequests();
}

void AudioPlayer::Record(AudioRequestKind kind, std::string_view name, bool skipped) {
  AudioRequest& entry = log_[logNext_];
  entry.kind = kind;
  entry.name.assign(name);
  entry.time = CurrentTime();
  entry.skipped = skipped;
  logNext_ = (logNext_ + 1) % log_.size();
  logSize_ = std::min(logSize_ + 1, log_.size());
}

AudioPlayer& SharedAudio() {
  static AudioPlayer shared;
  return shared;
}

}  // namespace engine
