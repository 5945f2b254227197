#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace VOQ {

// gzip (RFC 1952) over zlib.
std::string GzipCompress(std::string_view bytes);
// nullopt when the data is not one complete gzip stream. Throws std::length_error, having
// inflated no more than that, when the data would inflate to more than `maxBytes`.
std::optional<std::string> GzipDecompress(std::string_view gzip,
                                          size_t maxBytes = std::numeric_limits<size_t>::max());

}  // namespace VOQ
