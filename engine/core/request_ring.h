#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// The most recent `capacity` requests a player was asked for, oldest first. The slots are made
// up front and each new entry is written over the oldest slot in place, so once every slot has
// been used, recording reuses a slot's own storage (a name's buffer) and allocates nothing.
// A capacity of 0 keeps one entry.
template <class Entry>
class RequestRing {
 public:
  // `prepareSlot`, when given, runs once on each slot as it is made (to reserve its storage).
  explicit RequestRing(size_t capacity, void (*prepareSlot)(Entry&) = nullptr)
      : slots_(std::max<size_t>(capacity, 1)) {
    if (prepareSlot)
      for (Entry& slot : slots_) prepareSlot(slot);
  }

  // The slot of a new entry, the oldest entry's once the ring is full: the caller fills it in.
  Entry& Add() {
    Entry& slot = slots_[next_];
    next_ = (next_ + 1) % slots_.size();
    size_ = std::min(size_ + 1, slots_.size());
    return slot;
  }

  // Copies of the kept entries, oldest first.
  std::vector<Entry> Entries() const {
    std::vector<Entry> out;
    out.reserve(size_);
    const size_t first = (next_ + slots_.size() - size_) % slots_.size();
    for (size_t i = 0; i < size_; ++i) out.push_back(slots_[(first + i) % slots_.size()]);
    return out;
  }

  // Forgets every entry; the slots and their storage stay for reuse.
  void Clear() {
    next_ = 0;
    size_ = 0;
  }

 private:
  std::vector<Entry> slots_;
  size_t next_ = 0;  // where the next entry goes
  size_t size_ = 0;
};

}  // namespace engine
