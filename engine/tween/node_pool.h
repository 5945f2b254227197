#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween_node.h"

namespace engine::tween_detail {

// Pre-allocated nodes of one kind (tweens or sequences), reused through a free list. Running
// out never drops a node: the pool grows by another chunk and logs a warning, since a game
// tuned for its capacity should not need to.
class NodePool {
 public:
  NodePool(bool sequences, std::string noun);
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  int capacity() const { return static_cast<int>(slots_.size()); }
  int liveCount() const { return live_; }
  bool sequences() const { return sequences_; }

  // Makes room for at least `capacity` nodes; never shrinks.
  void Reserve(int capacity);
  // Makes room for at least `items` items in every sequence's timeline: now in the free nodes,
  // when they are released in the live ones. Never shrinks.
  void ReserveTimelines(size_t items);
  // A fresh live node (growing when none is free).
  uint32_t Acquire();
  // Ends a node at once: its handles go stale. Its storage is kept until Release, since a
  // callback of it may still be running.
  void Retire(uint32_t index);
  // Clears a retired node and makes it available again.
  void Release(uint32_t index);

  Node& at(uint32_t index) { return *slots_[index]; }
  const Node& at(uint32_t index) const { return *slots_[index]; }
  // The live node `ref` names, or null when it ended (or names another pool).
  Node* Find(NodeRef ref);
  const Node* Find(NodeRef ref) const;
  NodeRef RefOf(uint32_t index) const { return {index, slots_[index]->generation, sequences_}; }

 private:
  bool Names(NodeRef ref) const;
  void AddChunk(int count);

  bool sequences_;
  std::string noun_;
  std::vector<std::unique_ptr<Node[]>> chunks_;
  std::vector<Node*> slots_;
  std::vector<uint32_t> free_;
  int live_ = 0;
  size_t timelineReserve_ = 0;  // items of room in each sequence's timeline
};

}  // namespace engine::tween_detail
