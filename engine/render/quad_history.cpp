#include "engine/render/quad_history.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

uint64_t HashWords(const std::array<uint32_t, 23>& words) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (uint32_t word : words) {
    hash ^= word;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

void QuadHistory::Reserve(size_t quads) {
  current_.reserve(quads);
  last_.reserve(quads);
  lastByHash_.reserve(quads);
  lastMatched_.reserve(quads);
}

void QuadHistory::Begin() {
  current_.clear();
}

void QuadHistory::Add(const DrawQuad& quad, uint32_t textureVersion, const PixelRect& bounds) {
  Record record;
  size_t n = 0;
  auto put = [&](auto value) { record.key[n++] = std::bit_cast<uint32_t>(value); };
  for (const Vec2& corner : quad.corners) {
    put(corner.x);
    put(corner.y);
  }
  put(quad.texture);
  put(textureVersion);
  put(quad.source.x);
  put(quad.source.y);
  put(quad.source.w);
  put(quad.source.h);
  put(quad.tint.r);
  put(quad.tint.g);
  put(quad.tint.b);
  put(quad.tint.a);
  put(static_cast<uint32_t>(quad.clip.enabled));
  put(quad.clip.rect.x);
  put(quad.clip.rect.y);
  put(quad.clip.rect.w);
  put(quad.clip.rect.h);
  record.hash = HashWords(record.key);
  record.bounds = bounds;
  current_.push_back(record);
}

int64_t QuadHistory::Match(const Record& record) {
  auto at =
      std::lower_bound(lastByHash_.begin(), lastByHash_.end(), record.hash,
                       [](const HashIndex& entry, uint64_t hash) { return entry.hash < hash; });
  for (; at != lastByHash_.end() && at->hash == record.hash; ++at)
    if (!lastMatched_[at->index] && last_[at->index].key == record.key) {
      lastMatched_[at->index] = 1;
      return at->index;
    }
  return -1;
}

void QuadHistory::MarkChanges(DamageGrid& damage) {
  std::fill(lastMatched_.begin(), lastMatched_.end(), uint8_t{0});
  // The matched quads kept as unchanged must keep their order: each one's place in the last
  // frame comes after those of the kept quads drawn before it. A quad that breaks the order is
  // marked instead, as are quads with no match in the other frame.
  int64_t latestKept = -1;
  for (const Record& record : current_) {
    const int64_t match = Match(record);
    if (match >= 0 && match > latestKept)
      latestKept = match;
    else
      damage.Mark(record.bounds);
  }
  for (size_t i = 0; i < last_.size(); ++i)
    if (!lastMatched_[i]) damage.Mark(last_[i].bounds);
}

void QuadHistory::Commit() {
  // Copied rather than swapped, so both keep the storage they grew to.
  last_.assign(current_.begin(), current_.end());
  lastMatched_.resize(last_.size());
  lastByHash_.clear();
  for (size_t i = 0; i < last_.size(); ++i)
    lastByHash_.push_back({last_[i].hash, static_cast<uint32_t>(i)});
  std::sort(lastByHash_.begin(), lastByHash_.end(), [](const HashIndex& a, const HashIndex& b) {
    return a.hash != b.hash ? a.hash < b.hash : a.index < b.index;
  });
}

}  // namespace engine
