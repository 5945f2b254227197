#pragma once

#include <string>

namespace game {

// A multiple as the reward popups show it: the shortest text that reads back as the same float
// ("3", "1.5", "1.1").
std::string MultipleText(float multiple);

}  // namespace game
