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

// The same, without a new string: the text is appended to `out`, and the decoded bytes replace
// what `out` held (false, with `out` unspecified, where Base64Decode gives nullopt). Both reuse
// the capacity `out` has.
void Base64EncodeAppend(std::string_view bytes, std::string& out);
bool Base64DecodeTo(std::string_view text, std::string& out);

}  // namespace VOQ
