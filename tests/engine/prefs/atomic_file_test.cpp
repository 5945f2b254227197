/*
 * Checks that WriteFileAtomically replaces a file whole or leaves the old one as it was. The text
 * first goes to a file named after the target plus ".tmp", so the failure tests act on that step:
 * one blocks the name with a folder, the other caps the file size through FileSizeLimit.
 * Afterwards ReadAll shows the old text still in place.
 */
#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "store_fixture.h"

namespace engine {
namespace {

using testing::TempFolder;

// A missing file and an empty one both give an empty string.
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

// Files this process writes may not grow past `bytes` while it lives, as on a full disk: a write
// past the limit fails (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  // Only the soft limit drops: rlim_max keeps its saved value, so the destructor may raise the
  // limit again without special rights. The signal is ignored before the limit falls, since
  // SIGXFSZ ends the process by default.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes back first, so the signal stays ignored for as long as the low limit holds.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

TEST(AtomicFile, AWriteCutShortLeavesTheOldFileAndNoPartialCopy) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "pending.dat";
  ASSERT_TRUE(WriteFileAtomically(file, "kept"));
  Result<void> cut;
  {
    // The limit covers the whole process, so the block ends before the checks run; at most 16 of
    // the 4096 bytes fit.
    FileSizeLimit full(16);
    cut = WriteFileAtomically(file, std::string(4096, 'x'));
  }
  ASSERT_FALSE(cut);
  EXPECT_NE(cut.error().find("cannot write " + file.string() + ".tmp"), std::string::npos)
      << cut.error();
  EXPECT_EQ(ReadAll(file), "kept");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "pending.dat.tmp"));
}

}  // namespace
}  // namespace engine
