/*
 * Stores headers in a flat list that Set and Get search from the front with the same case-blind
 * comparison, so "Accept" and "accept" reach one entry.
 */
#include "engine/net/web_request.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // tolower is undefined for negative values, which a plain char can hold.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

void WebHeaders::Set(std::string_view name, std::string_view value) {
  for (auto& [existing, existingValue] : entries_) {
    if (SameName(existing, name)) {
      // The entry keeps its place and its first spelling.
      existingValue = value;
      return;
    }
  }
  entries_.emplace_back(name, value);
}

// The view points into the stored value, so it must not be kept across a later Set.
std::optional<std::string_view> WebHeaders::Get(std::string_view name) const {
  for (const auto& [existing, value] : entries_)
    if (SameName(existing, name)) return value;
  return std::nullopt;
}

}  // namespace engine
