#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace VOQ {

// gzip (RFC 1952) over zlib.
std::string GzipCompress(std::string_view bytes);
// nullopt when the data is not one complete gzip stream.
std::optional<std::string> GzipDecompress(std::string_view gzip);

}  // namespace VOQ
