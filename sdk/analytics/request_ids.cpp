/*
 * Cuts each id from a shared buffer of random bytes and refills the buffer once it is used up.
 */
#include "sdk/analytics/request_ids.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace VOQ {

std::string RequestIds::Next() {
  if (used_ == bytes_.size()) {
    if (RAND_bytes(bytes_.data(), static_cast<int>(bytes_.size())) != 1)
      throw std::runtime_error("no random bytes for a GUID");
    // A failed draw never gets here, so the buffer stays marked as spent and the next call draws
    // again.
    used_ = 0;
  }
  unsigned char* bytes = bytes_.data() + used_;
  used_ += kIdBytes;
  // For example, 0xA7 becomes 0x47.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id(36, '-');
  size_t at = 0;
  for (size_t i = 0; i < kIdBytes; ++i) {
    // Leaves dashes at positions 8, 13, 18 and 23.
    if (i == 4 || i == 6 || i == 8 || i == 10) ++at;  // the dash stays
    id[at++] = kHex[bytes[i] >> 4];
    id[at++] = kHex[bytes[i] & 0x0F];
  }
  return id;
}

}  // namespace VOQ
