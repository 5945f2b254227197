#pragma once

#include <string>
#include <string_view>

namespace VOQ {

// 32 lower-case hex digits of the MD5 of the bytes (OpenSSL EVP).
std::string Md5Hex(std::string_view bytes);

}  // namespace VOQ
