/*
 * Lends nodes out by index and takes them back on a free stack. A node passes through Acquire,
 * Retire and Release in that order: retiring makes its refs stale, and releasing wipes it and
 * offers the index again. Growth reallocates the list of pointers but not the nodes, so their
 * addresses hold.
 */
#include "engine/tween/node_pool.h"

#include <utility>

#include "engine/log/log.h"

namespace engine::tween_detail {

NodePool::NodePool(bool sequences, std::string noun)
    : sequences_(sequences), noun_(std::move(noun)) {}

void NodePool::Reserve(int capacity) {
  if (capacity > this->capacity()) AddChunk(capacity - this->capacity());
}

void NodePool::ReserveTimelines(size_t items) {
  if (!sequences_ || items <= timelineReserve_) return;
  timelineReserve_ = items;
  // A node not yet released may be playing its timeline: it grows once it is released.
  for (const uint32_t index : free_) slots_[index]->items.reserve(items);
}

uint32_t NodePool::Acquire() {
  if (free_.empty()) {
    const int grown = capacity() > 0 ? capacity() * 2 : 8;
    LogWarning("Tween capacity of " + std::to_string(capacity()) + " " + noun_ +
               " reached: growing to " + std::to_string(grown) + " (raise it with SetCapacity)");
    AddChunk(grown - capacity());
  }
  const uint32_t index = free_.back();
  free_.pop_back();
  Node& node = *slots_[index];
  node.live = true;
  ++live_;
  return index;
}

void NodePool::Retire(uint32_t index) {
  Node& node = *slots_[index];
  // A repeated Retire stops here, so the live count drops once per use of the node.
  if (!node.live) return;
  node.live = false;
  // The new generation makes refs taken earlier fail in Names. Wrapping around skips 0, which
  // stands for an empty ref.
  if (++node.generation == 0) node.generation = 1;
  --live_;
}

void NodePool::Release(uint32_t index) {
  Node& node = *slots_[index];
  // Reset every field to a fresh node's, keeping the generation and the timeline's storage.
  const uint32_t generation = node.generation;
  // Taking the vector out before the node is overwritten saves its buffer; clearing it destroys
  // the items but keeps the capacity.
  std::vector<TimelineItem> items = std::move(node.items);
  items.clear();
  if (sequences_) items.reserve(timelineReserve_);
  node = Node{};
  node.generation = generation;
  node.items = std::move(items);
  free_.push_back(index);
}

bool NodePool::Names(NodeRef ref) const {
  if (!ref || ref.sequence != sequences_ || ref.index >= slots_.size()) return false;
  const Node& node = *slots_[ref.index];
  return node.live && node.generation == ref.generation;
}

Node* NodePool::Find(NodeRef ref) {
  return Names(ref) ? slots_[ref.index] : nullptr;
}

const Node* NodePool::Find(NodeRef ref) const {
  return Names(ref) ? slots_[ref.index] : nullptr;
}

void NodePool::AddChunk(int count) {
  auto chunk = std::make_unique<Node[]>(static_cast<size_t>(count));
  const uint32_t first = static_cast<uint32_t>(slots_.size());
  slots_.reserve(slots_.size() + static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (sequences_) chunk[static_cast<size_t>(i)].items.reserve(timelineReserve_);
    slots_.push_back(&chunk[static_cast<size_t>(i)]);
  }
  // Every node may be free at once; releasing must not allocate. Low indices go out first.
  free_.reserve(slots_.size());
  // The stack pops from its end, so a first chunk of 8 is pushed as 7 down to 0 and index 0 leaves
  // first.
  for (int i = count - 1; i >= 0; --i) free_.push_back(first + static_cast<uint32_t>(i));
  // Moving the owner does not move the array, so the pointers already in the slots stay valid.
  chunks_.push_back(std::move(chunk));
}

}  // namespace engine::tween_detail
