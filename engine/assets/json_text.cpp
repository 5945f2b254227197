#include "engine/assets/json_text.h"

#include <algorithm>

namespace engine {
namespace {

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 1, column 5:
// syntax error ..."; keep only the part after the position.
std::string Reason(const nlohmann::json::parse_error& e) {
  const std::string what = e.what();
  const size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

nlohmann::json ParseJsonText(std::string_view text, std::string& error) {
  error.clear();
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte is 1-based and points just past the character that failed.
    const size_t end = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error = "malformed JSON at line " + std::to_string(line) + ", column " +
            std::to_string(column) + ": " + Reason(e);
    return nullptr;
  } catch (const nlohmann::json::exception& e) {
    // Not a syntax error: a number beyond what a double holds, for instance.
    error = std::string("malformed JSON: ") + e.what();
    return nullptr;
  }
}

}  // namespace engine
