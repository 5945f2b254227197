#include "game/screens/text_format.h"

#include <cstddef>

namespace game {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The index of a "{digits}" placeholder starting at `open`, and where it ends; false when the
// text there is not one.
bool ReadPlaceholder(std::string_view format, size_t open, size_t& index, size_t& close) {
  size_t at = open + 1;
  if (at >= format.size() || !IsDigit(format[at])) return false;
  index = 0;
  // A placeholder longer than any argument list stays as written.
  constexpr size_t kMaxDigits = 6;
  const size_t first = at;
  while (at < format.size() && IsDigit(format[at])) {
    if (at - first == kMaxDigits) return false;
    index = index * 10 + static_cast<size_t>(format[at] - '0');
    ++at;
  }
  if (at >= format.size() || format[at] != '}') return false;
  close = at;
  return true;
}

}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string text;
  text.reserve(format.size());
  size_t at = 0;
  while (at < format.size()) {
    const char c = format[at];
    const bool doubled = at + 1 < format.size() && format[at + 1] == c;
    if ((c == '{' || c == '}') && doubled) {
      text += c;
      at += 2;
      continue;
    }
    size_t index = 0;
    size_t close = 0;
    if (c == '{' && ReadPlaceholder(format, at, index, close) && index < args.size()) {
      text += *(args.begin() + index);
      at = close + 1;
      continue;
    }
    text += c;
    ++at;
  }
  return text;
}

}  // namespace game
