/*
 * Reads the page and picture files of one folder into a map keyed by file name, then answers
 * request paths from that map without touching the disk again. An answer points into the map, so
 * it must not outlive the object that gave it.
 */
#include "server/web_ad_pages.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace backend {
namespace {

std::optional<std::string> TypeOf(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  if (extension == ".html") return "text/html; charset=utf-8";
  if (extension == ".png") return "image/png";
  if (extension == ".gif") return "image/gif";
  return std::nullopt;
}

}  // namespace

std::optional<WebAdPages> WebAdPages::Load(const std::filesystem::path& contentDir,
                                           std::string* error) {
  WebAdPages pages;
  const std::filesystem::path folder = contentDir / "webads";
  std::error_code failed;
  if (!std::filesystem::is_directory(folder, failed)) return pages;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
    const std::optional<std::string> type = TypeOf(entry.path());
    if (!entry.is_regular_file() || !type) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    // A file that did not open leaves `in` failed; an empty one fails only `bytes`, so it is kept
    // with no content.
    bytes << in.rdbuf();
    if (!in) {
      if (error) *error = "cannot read " + entry.path().string();
      return std::nullopt;
    }
    pages.files_[entry.path().filename().string()] = File{*type, bytes.str()};
  }
  // When the folder cannot be opened the loop runs zero times, and the error shows only here.
  if (failed) {
    if (error) *error = "cannot list " + folder.string() + ": " + failed.message();
    return std::nullopt;
  }
  return pages;
}

std::optional<WebAdPages::Answer> WebAdPages::Find(std::string_view path) const {
  // The jump prefix begins with the plain one, so it is tested first: "/webads/jump/a.html"
  // redirects to "/webads/a.html".
  const bool jump = path.starts_with(kJumpPrefix);
  if (!jump && !path.starts_with(kPrefix)) return std::nullopt;
  const std::string_view name = path.substr(jump ? kJumpPrefix.size() : kPrefix.size());
  const auto file = files_.find(name);
  if (file == files_.end()) return std::nullopt;
  if (jump) return Answer{nullptr, std::string(kPrefix) + file->first};
  return Answer{&file->second, {}};
}

}  // namespace backend
