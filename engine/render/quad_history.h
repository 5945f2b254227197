#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/damage_grid.h"
#include "engine/render/draw_list.h"

namespace engine {

// The quads of the last drawn frame and of the one being drawn, in drawing order, each with
// everything that decides its pixels (corners, texture and the version of its pixels, source,
// tint, clip) and the pixels it may touch. Comparing the two marks where the frames may differ:
// under a quad that came, went, or moved in the drawing order against the quads it was drawn
// with. Every other pixel is covered by the same quads in the same order, so it comes out the
// same. Storage is kept between frames, so a steady frame does not allocate.
class QuadHistory {
 public:
  // Room for frames of this many quads without growing.
  void Reserve(size_t quads);
  // Starts recording a frame.
  void Begin();
  // Records the next quad of the frame in drawing order; `bounds` may be empty.
  void Add(const DrawQuad& quad, uint32_t textureVersion, const PixelRect& bounds);
  const PixelRect& bounds(size_t index) const { return current_[index].bounds; }

  // Marks where the recorded frame may differ from the last one.
  void MarkChanges(DamageGrid& damage);
  // The recorded frame becomes the last one.
  void Commit();

 private:
  static constexpr size_t kWords = 23;
  struct Record {
    std::array<uint32_t, kWords> key;  // bit patterns, so equal keys draw equal pixels
    uint64_t hash;
    PixelRect bounds;
  };
  struct HashIndex {
    uint64_t hash;
    uint32_t index;
  };

  // The index of an unmatched last-frame record with this key, or -1.
  int64_t Match(const Record& record);

  std::vector<Record> current_, last_;
  std::vector<HashIndex> lastByHash_;
  std::vector<uint8_t> lastMatched_;
};

}  // namespace engine
