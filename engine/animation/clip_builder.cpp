/*
 * Collects keys and events in a clip held by the builder and hands out a sorted copy. Times and
 * length are taken as given; keeping them within the clip is up to the caller.
 */
#include "engine/animation/clip_builder.h"

#include <algorithm>

namespace engine {

ClipBuilder::ClipBuilder(std::string name, float length) {
  clip_.name = std::move(name);
  clip_.length = length;
}

ClipBuilder& ClipBuilder::Loop(bool loop) {
  clip_.loop = loop;
  return *this;
}

ClipBuilder& ClipBuilder::Key(const std::string& path, AnimatedProperty property, float time,
                              Vec3 value, Ease ease) {
  // Keys with the same path and property share one track, however the calls are mixed.
  auto track = std::find_if(clip_.tracks.begin(), clip_.tracks.end(), [&](const auto& t) {
    return t.path == path && t.property == property;
  });
  if (track == clip_.tracks.end()) {
    clip_.tracks.push_back({path, property, {}});
    // push_back may have moved the tracks, so the iterator is taken anew.
    track = clip_.tracks.end() - 1;
  }
  track->keys.push_back({time, value, ease});
  return *this;
}

ClipBuilder& ClipBuilder::Key(const std::string& path, AnimatedProperty property, float time,
                              float value, Ease ease) {
  return Key(path, property, time, Vec3{value, value, value}, ease);
}

ClipBuilder& ClipBuilder::Event(float time, std::string name) {
  clip_.events.push_back({time, std::move(name)});
  return *this;
}

// Works on a copy, so the builder can be extended and built again. The stable sort keeps keys at
// equal times in the order they were added.
AnimationClip ClipBuilder::Build() const {
  AnimationClip clip = clip_;
  const auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  for (AnimationTrack& track : clip.tracks)
    std::stable_sort(track.keys.begin(), track.keys.end(), byTime);
  std::stable_sort(clip.events.begin(), clip.events.end(), byTime);
  return clip;
}

}  // namespace engine
