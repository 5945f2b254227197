#include "engine/render/draw_list.h"

#include <algorithm>
#include <tuple>

namespace engine {

void DrawList::Clear() {
  quads_.clear();
  keys_.clear();
  batches_.clear();
}

void DrawList::Reserve(size_t quads) {
  quads_.reserve(quads);
  keys_.reserve(quads);
  batches_.reserve(quads);
}

void DrawList::Add(const DrawQuad& quad, const DrawOrder& order) {
  const int canvasOrder = order.space == DrawOrder::Space::Ui ? order.canvasOrder : 0;
  keys_.push_back({static_cast<uint8_t>(order.space), canvasOrder, order.layer, order.order,
                   static_cast<uint32_t>(quads_.size())});
  quads_.push_back(quad);
}

void DrawList::Sort() {
  // The submission index is part of the key, so an unstable sort that does not allocate
  // still keeps equal quads in the order they came.
  std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
    return std::tie(a.space, a.canvasOrder, a.layer, a.order, a.index) <
           std::tie(b.space, b.canvasOrder, b.layer, b.order, b.index);
  });
  batches_.clear();
  for (size_t i = 0; i < keys_.size(); ++i) {
    const DrawQuad& q = sorted(i);
    if (!batches_.empty() && batches_.back().texture == q.texture && batches_.back().clip == q.clip)
      ++batches_.back().count;
    else
      batches_.push_back({q.texture, q.clip, i, 1});
  }
}

}  // namespace engine
