#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The two folders content is read from. Files made at build time (the packed SDK
// configuration) live in `generated`; everything shipped as written lives in `content`, which
// also holds the catalog.
struct ContentRoots {
  std::filesystem::path generated;
  std::filesystem::path content;

  // The build's folders (MATCHVAULT_GENERATED_CONTENT_DIR, MATCHVAULT_CONTENT_DIR).
  static ContentRoots Default();
};

// Where an address's file was found, or why it was not.
struct ResolvedFile {
  std::filesystem::path path;  // empty on failure
  std::string error;           // names the address and the file on failure
  bool ok() const { return error.empty(); }
};

struct TextFile {
  std::filesystem::path path;
  std::string text;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Maps addresses to files through content/catalog.json, a JSON object of address -> path
// relative to a root ({"GameScene": "prefabs/game_scene.json"}). A path resolves in the
// generated root first, then in the content root; it must stay inside them, so absolute paths
// and ".." are refused.
class ContentLocator {
 public:
  static constexpr std::string_view kCatalogFile = "catalog.json";

  explicit ContentLocator(ContentRoots roots = ContentRoots::Default());

  const ContentRoots& roots() const { return roots_; }
  // Empty when the catalog was read; otherwise why not (every resolve then fails with it).
  const std::string& catalogError() const { return catalogError_; }
  bool Contains(std::string_view address) const;

  ResolvedFile Resolve(std::string_view address) const;
  // Reads an address's file whole, at once (for data read before any frame runs).
  TextFile ReadText(std::string_view address) const;

 private:
  ContentRoots roots_;
  std::map<std::string, std::string, std::less<>> catalog_;
  std::string catalogError_;
};

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
