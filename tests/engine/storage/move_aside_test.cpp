/*
 * Checks that a broken file is renamed to the first free numbered name beside it, together with
 * its companion files, and that a failure returns an error explaining it. Each test works in its
 * own temporary folder with real files.
 */
#include "engine/storage/move_aside.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/prefs/store_fixture.h"

namespace engine {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Appends to the file name itself, so "store.db" and "-wal" give "store.db-wal"; the path operator
// / would add a folder level instead.
std::filesystem::path Named(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path named = file;
  named += suffix;
  return named;
}

TEST(MoveCorruptFileAsideTest, TakesTheFirstFreeNameWithItsCompanions) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "store.db";
  WriteFile(file, "broken");
  WriteFile(Named(file, "-wal"), "log");
  WriteFile(Named(file, "-shm"), "index");
  WriteFile(Named(file, ".corrupt-1"), "an earlier copy");
  // The link's target does not exist, so a check that follows links would call this name free. The
  // expected .corrupt-3 shows that the link itself counts as taken.
  std::filesystem::create_symlink(folder.path() / "gone", Named(file, ".corrupt-2"));

  // Companions in the first list move along under the new name; those in the second only have to
  // be gone from the old place.
  const Result<std::filesystem::path> aside = MoveCorruptFileAside(file, {"-wal"}, {"-shm"});

  // Ends the test on failure, since value() below needs a result.
  ASSERT_TRUE(aside) << aside.error();
  EXPECT_EQ(aside.value(), Named(file, ".corrupt-3"));
  EXPECT_EQ(ReadFile(aside.value()), "broken");
  EXPECT_EQ(ReadFile(Named(aside.value(), "-wal")), "log");
  EXPECT_EQ(ReadFile(Named(file, ".corrupt-1")), "an earlier copy");
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(Named(file, "-wal")));
  EXPECT_FALSE(std::filesystem::exists(Named(file, "-shm")));
}

TEST(MoveCorruptFileAsideTest, AnswersWhyTheFileStays) {
  TempFolder folder;
  const std::filesystem::path missing = folder.path() / "missing.db";
  const Result<std::filesystem::path> notThere = MoveCorruptFileAside(missing);
  ASSERT_FALSE(notThere);
  EXPECT_NE(notThere.error().find("cannot rename " + missing.string()), std::string::npos)
      << notThere.error();

  const std::filesystem::path full = folder.path() / "full.db";
  WriteFile(full, "broken");
  // Occupies every number from 1 up to the limit. Empty files are enough, because only the names
  // matter.
  for (int n = 1; n <= kMaxCorruptCopies; ++n)
    WriteFile(Named(full, ".corrupt-" + std::to_string(n)), "");
  const Result<std::filesystem::path> noName = MoveCorruptFileAside(full);
  ASSERT_FALSE(noName);
  EXPECT_NE(noName.error().find("is taken"), std::string::npos) << noName.error();
  // With no name left, the file keeps its place and content.
  EXPECT_EQ(ReadFile(full), "broken");
}

}  // namespace
}  // namespace engine
