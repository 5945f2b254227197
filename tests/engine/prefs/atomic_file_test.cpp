#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "store_fixture.h"

namespace engine {
namespace {

using testing::TempFolder;

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AtomicFile, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "sub" / "pending.dat";
  for (const std::string_view text : {"first", "second, longer"}) {
    const Result<void> written = WriteFileAtomically(file, text);
    ASSERT_TRUE(written) << written.error();
  }
  EXPECT_EQ(ReadAll(file), "second, longer");
  const Result<void> emptied = WriteFileAtomically(file, "");
  ASSERT_TRUE(emptied) << emptied.error();
  EXPECT_EQ(ReadAll(file), "");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "sub" / "pending.dat.tmp"));
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "pending.dat";
  ASSERT_TRUE(WriteFileAtomically(file, "kept"));
  // A folder where the temporary file must go: it cannot be created.
  std::filesystem::create_directory(folder.path() / "pending.dat.tmp");
  const Result<void> lost = WriteFileAtomically(file, "lost");
  ASSERT_FALSE(lost);
  EXPECT_NE(lost.error().find("cannot create"), std::string::npos) << lost.error();
  EXPECT_EQ(ReadAll(file), "kept");
}

}  // namespace
}  // namespace engine
