#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// One preference value; which alternative it holds is its stored type.
using PrefValue = std::variant<std::string, int, float>;
// Every preference of a store by key. The transparent comparator lets string_views look keys up.
using PrefValues = std::map<std::string, PrefValue, std::less<>>;

}  // namespace engine
