/*
 * Damages store files in different ways and checks what Prefs::Open makes of them. A file that is
 * no usable store is moved aside under a numbered ".corrupt-" name with its bytes unchanged, a
 * fresh store takes its place, and entries that can still be read are carried over. An empty file
 * simply becomes a store, and a path that cannot be opened gives a store in memory whose Save
 * fails. The log capture starts before the open being watched, since the messages are part of what
 * is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "store_fixture.h"

namespace engine {
namespace {

using testing::RawConnection;
using testing::ReadFile;
using testing::WriteFile;

class PrefsRecoveryTest : public testing::StoreFileTest {
 protected:
  // Appends to the name itself: "prefs.db" becomes "prefs.db.corrupt-1" for n = 1.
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
    // Opens the file a second time while `prefs` is still open, so the 7 has to come from the
    // file.
    EXPECT_EQ(Reopen()->GetInt("after recovery"), 7);
  }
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
  // The returned store is dropped at once, which closes it before the next line overwrites its
  // file.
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
  // The first has no prefs table, the second has other column names, the fourth a column too many.
  const char* schemas[] = {
      "CREATE TABLE scores (player TEXT, points INTEGER)",
      "CREATE TABLE prefs (name TEXT PRIMARY KEY, data)",
      "CREATE TABLE prefs (key TEXT, type TEXT, value)",  // no primary key: saves could not upsert
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value, extra)",
  };
  for (const char* schema : schemas) {
    SCOPED_TRACE(schema);
    // With both files gone, each schema starts on a new database and the file moved aside is
    // number 1 again.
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

// A saved store of `count` rows "key-<i>" = "value-<i>" padded to a hundred bytes, so that the
// table and its key index span several pages; closed, so everything is in the main file.
void WriteRows(const std::filesystem::path& file, int count) {
  auto prefs = Prefs::Open(file);
  for (int i = 0; i < count; ++i)
    prefs->SetString("key-" + std::to_string(i),
                     "value-" + std::to_string(i) + std::string(90, '.'));
  // One row on top of the `count` strings: 200 strings make 201 entries, the figure the damaged
  // index test expects.
  prefs->SetInt("level", 37);
  ASSERT_TRUE(prefs->Save());
}

// Overwrites page `page` (numbered from 1) of a store file with garbage.
void DamagePage(const std::filesystem::path& file, long long page, long long pageSize) {
  std::string bytes = ReadFile(file);
  // The page must end inside the file: page 3 of 4096-byte pages covers bytes 8192 to 12287, so
  // 12288 bytes are needed. Callers must pass a page of at least 1.
  ASSERT_LE(page * pageSize, static_cast<long long>(bytes.size()));
  for (long long i = (page - 1) * pageSize; i < page * pageSize; ++i) bytes[i] = '\x5a';
  WriteFile(file, bytes);
}

// The page of a store file holding `text` (as a table row's value, not as a key).
long long PageHolding(const std::filesystem::path& file, std::string_view text,
                      long long pageSize) {
  const size_t at = ReadFile(file).find(text);
  // Offset 9000 with 4096-byte pages gives 9000 / 4096 + 1 = 3; text that is not found gives -1.
  return at == std::string::npos ? -1 : static_cast<long long>(at) / pageSize + 1;
}

TEST_F(PrefsRecoveryTest, ADamagedIndexLosesNoEntry) {
  WriteRows(file_, 200);
  long long indexPage = 0, pageSize = 0;
  {
    RawConnection raw(file_);
    // SQLite counts root pages from 1, as DamagePage does. The rows sit in the table's own pages,
    // so losing the index root takes no value away.
    indexPage = raw.QueryInt("SELECT rootpage FROM sqlite_schema WHERE type = 'index'");
    pageSize = raw.QueryInt("PRAGMA page_size");
  }
  DamagePage(file_, indexPage, pageSize);
  // Taken before the open, which puts a fresh store at this path.
  const std::string damaged = ReadFile(file_);

  ScopedLogCapture log;
  auto prefs = Prefs::Open(file_);
  EXPECT_TRUE(log.Contains(LogLevel::Error, Aside(1).string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "kept 201 entries that could still be read, 0 lost"));
  EXPECT_EQ(ReadFile(Aside(1)), damaged);
  EXPECT_EQ(prefs->GetInt("level"), 37);
  EXPECT_EQ(prefs->GetString("key-123"), "value-123" + std::string(90, '.'));
  // The kept entries are in the fresh store's file, not only in memory.
  prefs.reset();
  RawConnection fresh(file_);
  EXPECT_EQ(fresh.RowCount(), 201);
}

TEST_F(PrefsRecoveryTest, ADamagedTablePageLosesOnlyItsOwnEntries) {
  WriteRows(file_, 200);
  long long pageSize = 0;
  {
    RawConnection raw(file_);
    pageSize = raw.QueryInt("PRAGMA page_size");
  }
  // Rows are stored in key order: "key-5" sits in the middle, far from "key-0" and "key-99".
  const long long page = PageHolding(file_, "value-5.", pageSize);
  // Rules out -1 for no match, and page 1, which holds the database header and schema. The dot in
  // the search text picks row 5 alone: "value-50" has a 0 there.
  ASSERT_GT(page, 1);
  DamagePage(file_, page, pageSize);

  ScopedLogCapture log;
  auto prefs = Prefs::Open(file_);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "that could still be read"));
  EXPECT_FALSE(prefs->HasKey("key-5"));
  // Rows before and after the damaged page are kept.
  EXPECT_EQ(prefs->GetString("key-0"), "value-0" + std::string(90, '.'));
  EXPECT_EQ(prefs->GetString("key-99"), "value-99" + std::string(90, '.'));
  EXPECT_EQ(prefs->GetInt("level"), 37);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ", 0 lost"));
}

TEST_F(PrefsRecoveryTest, EmptyFileBecomesAStoreAndIsReported) {
  WriteFile(file_, "");
  ScopedLogCapture log;
  auto prefs = Prefs::Open(file_);
  // SQLite takes a zero-byte file as an empty database, so nothing has to be moved aside and a
  // warning is enough.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, file_.string() + " is empty (0 bytes)"));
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
  // The capture has run since before the open, so the open, the calls in memory and the failed
  // Save together give exactly two errors.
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
  // The parent of prefs.db is a regular file, so no folder can be made there.
  auto prefs = Prefs::Open(folder_.path() / "plain file" / "prefs.db");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "memory"));
  prefs->SetInt("x", 1);
  EXPECT_EQ(prefs->GetInt("x"), 1);
  EXPECT_FALSE(prefs->Save());
  EXPECT_EQ(ReadFile(folder_.path() / "plain file"), "x");
}

}  // namespace
}  // namespace engine
