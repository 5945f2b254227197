#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "store_fixture.h"

namespace engine {
namespace {

using testing::RawConnection;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

class PrefsRecoveryTest : public ::testing::Test {
 protected:
  std::filesystem::path Aside(int n) const {
    std::filesystem::path aside = file_;
    aside += ".corrupt-" + std::to_string(n);
    return aside;
  }

  // The fresh store works and keeps what it saves.
  void ExpectWorkingStore(Prefs& prefs) {
    EXPECT_FALSE(prefs.HasKey("anything"));
    prefs.SetInt("after recovery", 7);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Prefs::Open(file_)->GetInt("after recovery"), 7);
  }

  TempFolder folder_;
  std::filesystem::path file_ = folder_.path() / "prefs.db";
};

TEST_F(PrefsRecoveryTest, GarbageFileIsMovedAsideAndAFreshStoreCreated) {
  const std::string garbage(4096, '\x5a');
  WriteFile(file_, garbage);

  ScopedLogCapture log;
  auto prefs = Prefs::Open(file_);
  EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, Aside(1).string()));
  EXPECT_EQ(ReadFile(Aside(1)), garbage);
  ExpectWorkingStore(*prefs);
}

TEST_F(PrefsRecoveryTest, ASecondCorruptionKeepsTheFirstFileMovedAside) {
  WriteFile(file_, "first garbage, long enough to be no database header");
  Prefs::Open(file_);
  WriteFile(file_, "second garbage, long enough to be no database header");
  ScopedLogCapture log;
  auto prefs = Prefs::Open(file_);

  EXPECT_EQ(ReadFile(Aside(1)), "first garbage, long enough to be no database header");
  EXPECT_EQ(ReadFile(Aside(2)), "second garbage, long enough to be no database header");
  EXPECT_TRUE(log.Contains(LogLevel::Error, Aside(2).string()));
  ExpectWorkingStore(*prefs);
}

TEST_F(PrefsRecoveryTest, SqliteFileWithAnotherSchemaIsMovedAsideUntouched) {
  const char* schemas[] = {
      "CREATE TABLE scores (player TEXT, points INTEGER)",
      "CREATE TABLE prefs (name TEXT PRIMARY KEY, data)",
      "CREATE TABLE prefs (key TEXT, type TEXT, value)",  // no primary key: saves could not upsert
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value, extra)",
  };
  for (const char* schema : schemas) {
    SCOPED_TRACE(schema);
    std::filesystem::remove(Aside(1));
    std::filesystem::remove(file_);
    {
      RawConnection foreign(file_);
      foreign.Exec(schema);
    }
    const std::string original = ReadFile(file_);

    ScopedLogCapture log;
    auto prefs = Prefs::Open(file_);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string()));
    EXPECT_EQ(ReadFile(Aside(1)), original);
    ExpectWorkingStore(*prefs);
  }
}

TEST_F(PrefsRecoveryTest, EmptyFileBecomesAStore) {
  WriteFile(file_, "");
  ScopedLogCapture log;
  auto prefs = Prefs::Open(file_);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_FALSE(std::filesystem::exists(Aside(1)));
  ExpectWorkingStore(*prefs);
}

TEST_F(PrefsRecoveryTest, UnopenablePathFallsBackToMemoryAndIsLeftAlone) {
  const std::filesystem::path directory = folder_.path() / "a folder";
  std::filesystem::create_directory(directory);
  WriteFile(directory / "inside", "kept");

  ScopedLogCapture log;
  auto prefs = Prefs::Open(directory);
  EXPECT_TRUE(log.Contains(LogLevel::Error, directory.string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "memory"));

  prefs->SetString("name", "value");
  prefs->SetInt("count", 3);
  EXPECT_EQ(prefs->GetString("name"), "value");
  EXPECT_EQ(prefs->GetInt("count"), 3);
  EXPECT_FALSE(prefs->Save());
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);

  EXPECT_TRUE(std::filesystem::is_directory(directory));
  EXPECT_EQ(ReadFile(directory / "inside"), "kept");
  std::filesystem::path aside = directory;
  aside += ".corrupt-1";
  EXPECT_FALSE(std::filesystem::exists(aside));
}

TEST_F(PrefsRecoveryTest, PathUnderAFileFallsBackToMemory) {
  WriteFile(folder_.path() / "plain file", "x");
  ScopedLogCapture log;
  auto prefs = Prefs::Open(folder_.path() / "plain file" / "prefs.db");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "memory"));
  prefs->SetInt("x", 1);
  EXPECT_EQ(prefs->GetInt("x"), 1);
  EXPECT_FALSE(prefs->Save());
  EXPECT_EQ(ReadFile(folder_.path() / "plain file"), "x");
}

}  // namespace
}  // namespace engine
