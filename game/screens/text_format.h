#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

// Fills a term's placeholders: "{0}", "{1}"... become the argument of that index, "{{" and
// "}}" a single brace. A placeholder without an argument, or one that is not a plain index,
// stays as written, so a translation that asks for more than its caller gives still shows.
//   FormatText("Combo x{0}", {"3"}) == "Combo x3"
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace game
