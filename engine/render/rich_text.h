#pragma once

#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

// One piece of parsed rich text: a stretch of characters in one style, or an inline icon.
struct TextRun {
  enum class Kind { Text, Icon };
  Kind kind = Kind::Text;
  // Text: the characters (UTF-8, a view into the parsed source). Icon: the tag itself, shown
  // as text when the icon is missing.
  std::string_view text;
  int icon = 0;  // Icon: index into the text's sprite set
  float size = 0;
  Color color;
};

// Splits text with inline tags into runs. Tags (names in any case):
//   <sprite=N>            icon N of the text's sprite set, N a non-negative integer
//   <size=N> ... </size>  font size N pixels (0 < N <= 512), nested
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, nested
// Anything else in angle brackets (unknown names, bad values, a closing tag with nothing open,
// a "<" never closed) is ordinary text. `out` is cleared first and its storage reused.
void ParseRichText(std::string_view source, float size, Color color, std::vector<TextRun>& out);

}  // namespace engine
