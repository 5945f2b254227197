#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers of sprites, back to front. The order comes from content
// ("render/sorting_layers.json": {"layers": ["Default", "Crates", "Guide"]}).
class SortingLayers {
 public:
  // Only "Default".
  SortingLayers();
  explicit SortingLayers(std::vector<std::string> names);

  // Parses {"layers": [names...]}. The list must be non-empty, of distinct strings, and hold
  // "Default". On failure returns only "Default" and sets `error`.
  static SortingLayers FromJson(std::string_view text, std::string* error = nullptr);
  // Reads the file; on failure logs the error and returns only "Default".
  static SortingLayers LoadFile(const std::filesystem::path& path);
  // The shipped order: content/render/sorting_layers.json.
  static SortingLayers LoadDefault();

  // Index of a layer, or -1 when it is not one of them.
  int Find(std::string_view name) const;
  // Index to draw a layer at: an unknown name draws on "Default".
  int DrawIndex(std::string_view name) const;
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  int defaultIndex_ = 0;
};

}  // namespace engine
