/*
 * Turns a float into text with std::to_chars, so the locale never changes the decimal point.
 */
#include "game/screens/popup_text.h"

#include <array>
#include <charconv>

namespace game {

std::string MultipleText(float multiple) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), multiple);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace game
