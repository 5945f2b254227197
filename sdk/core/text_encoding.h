#pragma once

#include <string>
#include <string_view>

namespace VOQ {

// UTF-8 <-> UTF-16 little-endian bytes. Malformed sequences (and a lone trailing byte of UTF-16)
// become U+FFFD, as the platform's text decoders do; neither direction fails.
std::string Utf8ToUtf16Le(std::string_view utf8);
std::string Utf16LeToUtf8(std::string_view utf16le);

}  // namespace VOQ
