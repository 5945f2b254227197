#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace VOQ {

// A logged JSON text with every string value longer than kLongestLoggedValue characters
// replaced by "<N characters>": answers that carry a whole packed document (the network
// configuration) stay readable lines, and the document is logged once, where it is applied.
// A text that is not JSON comes back unchanged.
inline constexpr size_t kLongestLoggedValue = 512;
std::string AbridgedForLog(std::string_view jsonText);

}  // namespace VOQ
