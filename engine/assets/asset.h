#pragma once

#include <filesystem>
#include <string>

namespace engine {

enum class AssetKind { Text, Prefab };

// What every loaded asset knows about itself: the address it was loaded by and its file.
struct Asset {
  Asset() = default;
  Asset(const Asset&) = default;
  Asset(Asset&&) = default;
  Asset& operator=(const Asset&) = default;
  Asset& operator=(Asset&&) = default;
  // The loader owns assets through this base.
  virtual ~Asset() = default;

  AssetKind kind = AssetKind::Text;
  std::string address;
  std::filesystem::path path;
};

// A plain text or JSON document, handed over as text.
struct TextAsset : Asset {
  static constexpr AssetKind kKind = AssetKind::Text;
  std::string text;
};

}  // namespace engine
