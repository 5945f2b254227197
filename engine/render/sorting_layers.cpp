/*
 * Turns a JSON list of layer names into an ordered table whose positions are the draw indices.
 * Loading runs from the file text through FromJson to the constructor, and a failure on that path
 * ends in a table of just "Default". Lookups scan the names in order, and drawing falls back to
 * the index of "Default".
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/log.h"

namespace engine {

SortingLayers::SortingLayers() : names_{"Default"} {}

// A list without "Default" gets it at the front, the rearmost layer, so the index stored here is
// not -1. With {"Crates", "Default", "Guide"} it is 1, and DrawIndex("Typo") then gives 1.
SortingLayers::SortingLayers(std::vector<std::string> names) : names_(std::move(names)) {
  if (Find("Default") < 0) names_.insert(names_.begin(), "Default");
  defaultIndex_ = Find("Default");
}

SortingLayers SortingLayers::FromJson(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "sorting layers: " + why;
    return SortingLayers();
  };
  // The false turns parse exceptions off; bad text gives a discarded value instead.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  // The order matters: indexing a const object by a key it lacks is undefined, so contains() comes
  // first.
  if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array() ||
      doc["layers"].empty())
    return fail("\"layers\" must be a non-empty list of names");
  std::vector<std::string> names;
  for (const auto& entry : doc["layers"]) {
    if (!entry.is_string()) return fail("every layer name must be a string");
    std::string name = entry.get<std::string>();
    if (std::find(names.begin(), names.end(), name) != names.end())
      return fail("layer \"" + name + "\" is listed twice");
    names.push_back(std::move(name));
  }
  if (std::find(names.begin(), names.end(), "Default") == names.end())
    return fail("the list must hold \"Default\"");
  return SortingLayers(std::move(names));
}

SortingLayers SortingLayers::LoadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogError("sorting layers: cannot read " + path.string());
    return SortingLayers();
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  SortingLayers layers = FromJson(text.str(), &error);
  // FromJson leaves the string alone on success, so non-empty text means failure.
  if (!error.empty()) LogError(error + " (" + path.string() + ")");
  return layers;
}

SortingLayers SortingLayers::LoadDefault() {
  return LoadFile(std::filesystem::path(MATCHVAULT_CONTENT_DIR) / "render" / "sorting_layers.json");
}

int SortingLayers::Find(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

int SortingLayers::DrawIndex(std::string_view name) const {
  const int index = Find(name);
  return index < 0 ? defaultIndex_ : index;
}

}  // namespace engine
