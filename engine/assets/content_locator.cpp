#include "engine/assets/content_locator.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets/json_text.h"

namespace engine {
namespace {

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// A catalog path must name a file below a root: relative, without "..", not empty.
bool StaysInsideRoot(const std::filesystem::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.has_root_name() ||
      relative.has_root_directory())
    return false;
  for (const auto& part : relative)
    if (part == "..") return false;
  return true;
}

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

ContentRoots ContentRoots::Default() {
  return {MATCHVAULT_GENERATED_CONTENT_DIR, MATCHVAULT_CONTENT_DIR};
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

ContentLocator::ContentLocator(ContentRoots roots) : roots_(std::move(roots)) {
  const std::filesystem::path file = roots_.content / kCatalogFile;
  const std::optional<std::string> text = ReadWholeFile(file);
  if (!text) {
    catalogError_ = "catalog " + Quote(file.string()) + " cannot be read";
    return;
  }
  std::string error;
  const nlohmann::json catalog = ParseJsonText(*text, error);
  if (!error.empty()) {
    catalogError_ = "catalog " + Quote(file.string()) + ": " + error;
    return;
  }
  if (!catalog.is_object()) {
    catalogError_ = "catalog " + Quote(file.string()) + ": must be a JSON object";
    return;
  }
  for (const auto& [address, path] : catalog.items()) {
    if (!path.is_string()) {
      catalogError_ = "catalog " + Quote(file.string()) + ": the path of " + Quote(address) +
                      " must be a string";
      catalog_.clear();
      return;
    }
    catalog_.emplace(address, path.get<std::string>());
  }
}

bool ContentLocator::Contains(std::string_view address) const {
  return catalog_.find(address) != catalog_.end();
}

ResolvedFile ContentLocator::Resolve(std::string_view address) const {
  const std::string who = "asset " + Quote(address);
  if (!catalogError_.empty()) return {{}, who + ": " + catalogError_};
  const auto entry = catalog_.find(address);
  if (entry == catalog_.end()) return {{}, who + ": not in the catalog"};
  const std::filesystem::path relative(entry->second);
  if (!StaysInsideRoot(relative))
    return {{},
            who + ": file " + Quote(entry->second) +
                " is outside the content folders (absolute or with \"..\")"};
  for (const auto* root : {&roots_.generated, &roots_.content}) {
    if (root->empty()) continue;
    std::filesystem::path candidate = *root / relative;
    if (IsRegularFile(candidate)) return {std::move(candidate), {}};
  }
  return {{},
          who + ": file " + Quote(entry->second) + " not found in " +
              Quote(roots_.generated.string()) + " or " + Quote(roots_.content.string())};
}

TextFile ContentLocator::ReadText(std::string_view address) const {
  ResolvedFile file = Resolve(address);
  if (!file.ok()) return {{}, {}, std::move(file.error)};
  std::optional<std::string> text = ReadWholeFile(file.path);
  if (!text)
    return {file.path,
            {},
            "asset " + Quote(address) + ": file " + Quote(file.path.string()) + " cannot be read"};
  return {std::move(file.path), std::move(*text), {}};
}

}  // namespace engine
