#pragma once

#include <string>
#include <string_view>

namespace backend {

// Lower-case hex of `bytes` random bytes from OpenSSL's generator.
std::string RandomHex(size_t bytes);
// Upper-case letters and digits from OpenSSL's generator.
std::string RandomCode(size_t length);
// Lower-case hex SHA-256; tokens are stored only as this digest.
std::string Sha256Hex(std::string_view text);

}  // namespace backend
