#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace VOQ {

// Standard Base64 ("+", "/", "=" padding, no line breaks) over OpenSSL; encoding takes most of
// the text sixteen characters at a time where the processor has SSSE3.
std::string Base64Encode(std::string_view bytes);
// Strict decoding: white space is skipped, everything else must be Base64 with correct padding.
// Gives nullopt for anything else.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace VOQ
