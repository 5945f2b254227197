#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/sprite.h"

namespace engine {

// Where a quad goes in the frame. The world (sprites through the board camera) is drawn first,
// then the UI canvases by their sort order; inside each, quads go by sorting layer index, then
// sorting order, then the order they were submitted in.
struct DrawOrder {
  enum class Space : uint8_t { World = 0, Ui = 1 };
  Space space = Space::World;
  int canvasOrder = 0;  // UI only
  int layer = 0;        // index of the sorting layer (see SortingLayers)
  int order = 0;        // sorting order inside the layer
};

// An optional scissor rectangle in screen pixels (top-left origin); pixels outside are kept.
struct ClipRect {
  bool enabled = false;
  PixelRect rect;
  friend bool operator==(ClipRect, ClipRect) = default;
};

// One textured, tinted quad in screen pixels (origin top-left, y down). The corners go top-left,
// top-right, bottom-right, bottom-left of the texture region `source` (texels, top-left origin);
// they form a parallelogram, so a quad may be rotated, scaled and mirrored.
struct DrawQuad {
  Vec2 corners[4];
  TextureId texture = kWhiteTexture;
  PixelRect source{0, 0, 1, 1};
  Color tint;
  ClipRect clip;
};

// A run of consecutive sorted quads that share texture and clip: one draw call.
struct DrawBatch {
  TextureId texture = kWhiteTexture;
  ClipRect clip;
  size_t first = 0;  // index into DrawList::sorted()
  size_t count = 0;
};

// The quads of one frame. Filled by the render system and by UI code, sorted once, then drawn
// by a renderer. Storage is kept between frames, so a steady frame does not allocate.
class DrawList {
 public:
  void Clear();
  void Reserve(size_t quads);
  void Add(const DrawQuad& quad, const DrawOrder& order);
  // Orders the quads (stable for equal keys: submission order breaks ties) and forms batches.
  void Sort();

  size_t size() const { return quads_.size(); }
  // The quads in drawing order; valid after Sort.
  const DrawQuad& sorted(size_t i) const { return quads_[keys_[i].index]; }
  const std::vector<DrawBatch>& batches() const { return batches_; }

 private:
  struct Key {
    uint8_t space;
    int canvasOrder;
    int layer;
    int order;
    uint32_t index;  // submission
  };

  std::vector<DrawQuad> quads_;
  std::vector<Key> keys_;
  std::vector<DrawBatch> batches_;
};

}  // namespace engine
