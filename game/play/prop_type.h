#pragma once

#include <string_view>

namespace game {

// The three props of a level.
enum class PropType : int { Back = 0, Remove = 1, Shuffle = 2 };

// "Back", "Remove", "Shuffle"; the names are part of stored preference keys.
constexpr std::string_view PropTypeName(PropType prop) {
  switch (prop) {
    case PropType::Back:
      return "Back";
    case PropType::Remove:
      return "Remove";
    case PropType::Shuffle:
      return "Shuffle";
  }
  return {};
}

}  // namespace game
