/*
 * Gets a damaged file out of the way under a numbered name, taking or deleting the files that
 * belong to it. The main file moves first, so when that fails its companions are still untouched.
 */
#include "engine/storage/move_aside.h"

#include <string>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  // Appends to the file name itself, where `/` would add a path component: "save.db" with "-wal"
  // becomes "save.db-wal".
  std::filesystem::path named = file;
  named += std::string(suffix);
  return named;
}

}  // namespace

Result<std::filesystem::path> MoveCorruptFileAside(
    const std::filesystem::path& file, std::initializer_list<std::string_view> movedAlong,
    std::initializer_list<std::string_view> dropped) {
  for (int n = 1; n <= kMaxCorruptCopies; ++n) {
    const std::filesystem::path aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
    std::error_code ec;
    // A dangling link counts as taken: renaming over it would lose what it names.
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
    std::filesystem::rename(file, aside, ec);
    if (ec) return Failure{"cannot rename " + file.string() + ": " + ec.message()};
    for (std::string_view suffix : movedAlong) {
      const std::filesystem::path companion = WithSuffix(file, suffix);
      // The suffix goes after the new name, so "save.db-wal" becomes "save.db.corrupt-2-wal" when
      // n is 2. An error here does not change the answer, as the main file has already moved.
      if (std::filesystem::exists(companion, ec))
        std::filesystem::rename(companion, WithSuffix(aside, suffix), ec);
    }
    for (std::string_view suffix : dropped) std::filesystem::remove(WithSuffix(file, suffix), ec);
    return aside;
  }
  return Failure{"every name up to " +
                 WithSuffix(file, ".corrupt-" + std::to_string(kMaxCorruptCopies)).string() +
                 " is taken"};
}

}  // namespace engine
