#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, "first", &error)) << error;
  ASSERT_TRUE(WriteFileAtomically(file, "second, longer", &error)) << error;
  EXPECT_EQ(ReadAll(file), "second, longer");
  ASSERT_TRUE(WriteFileAtomically(file, "", &error)) << error;
  EXPECT_EQ(ReadAll(file), "");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "sub" / "pending.dat.tmp"));
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "pending.dat";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, "kept", &error)) << error;
  // A folder where the temporary file must go: it cannot be created.
  std::filesystem::create_directory(folder.path() / "pending.dat.tmp");
  EXPECT_FALSE(WriteFileAtomically(file, "lost", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  EXPECT_EQ(ReadAll(file), "kept");
}

}  // namespace
}  // namespace engine
