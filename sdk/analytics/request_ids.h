#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace VOQ {

// The request ids of the store's rows: random version-4 UUIDs in the text form of
// Utils::getuuId, cut from random bytes drawn for many ids at once. One draw from the
// cryptographic generator costs more than all the rest of building a row, so the rows share
// draws. Throws std::runtime_error when the generator gives no bytes. One thread.
class RequestIds {
 public:
  static constexpr size_t kIdsPerDraw = 64;

  std::string Next();

 private:
  static constexpr size_t kIdBytes = 16;
  std::array<unsigned char, kIdBytes * kIdsPerDraw> bytes_{};
  size_t used_ = bytes_.size();  // nothing drawn yet
};

}  // namespace VOQ
