#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/random/random.h"

namespace game {

// Random picks, swaps and shuffles over lists, drawing from the engine's shared random source.
// An absent list (null pointer) is an argument error naming "list".
class ListUtil {
 public:
  // The element at a uniformly random index. An empty list is an argument error too: it has no
  // element to give.
  template <class T>
  static const T& RandomItem(const std::vector<T>* list) {
    if (list == nullptr) throw std::invalid_argument("list");
    if (list->empty()) throw std::invalid_argument("list is empty");
    const int index = engine::SharedRandom().Range(0, static_cast<int>(list->size()));
    return (*list)[static_cast<size_t>(index)];
  }

  template <class T>
  static void Swap(std::vector<T>* list, int first, int second) {
    if (list == nullptr) throw std::invalid_argument("list");
    const int count = static_cast<int>(list->size());
    if (count < 2) throw std::invalid_argument("List count should be at least 2 for a swap.");
    if (first < 0 || first >= count)
      throw std::invalid_argument("FirstIndex cannot be negative or out of range.");
    if (second < 0 || second >= count)
      throw std::invalid_argument("SecondIndex cannot be negative or out of range.");
    if (first == second) return;
    using std::swap;
    swap((*list)[static_cast<size_t>(first)], (*list)[static_cast<size_t>(second)]);
  }

  // Shuffles in place and returns the list. Each position from the last down swaps with
  // (a draw over the whole count) modulo (position + 1), so small indices are favoured: the
  // order is not uniform, but a seed always gives the same order.
  template <class T>
  static std::vector<T>& ShuffleList(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    if (n < 2) return list;
    for (int i = n - 1; i >= 0; --i) {
      const int r = engine::SharedRandom().Range(0, n);
      Swap(&list, i, r % (i + 1));
    }
    return list;
  }
};

}  // namespace game
