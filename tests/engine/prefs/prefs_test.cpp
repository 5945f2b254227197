/*
 * Exercises the key-value store that Prefs keeps in an SQLite file. Set and delete calls change
 * the values in memory at once, and Save writes the pending changes to the file as one unit;
 * closing without Save drops them. Many tests therefore save inside an inner block, so that the
 * store closes, and read back through a second Reopen. Where the file itself matters, a
 * RawConnection looks at its rows or interferes from outside.
 */
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/log/log.h"
#include "store_fixture.h"

namespace engine {
namespace {

using testing::RawConnection;

using PrefsTest = testing::StoreFileTest;

TEST_F(PrefsTest, EveryTypeSurvivesCloseAndReopen) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  {
    auto prefs = Reopen();
    prefs->SetString("name", "Ada");
    prefs->SetString("long", std::string(10000, 'x'));
    prefs->SetInt("min", std::numeric_limits<int>::min());
    prefs->SetInt("max", std::numeric_limits<int>::max());
    prefs->SetInt("zero", 0);
    prefs->SetFloat("third", 1.0f / 3.0f);
    prefs->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    prefs->SetFloat("huge", std::numeric_limits<float>::max());
    prefs->SetFloat("negative zero", -0.0f);
    prefs->SetFloat("infinity", -kInf);
    // SQLite turns a NaN bound as a double into NULL, so this value would not survive a plain
    // column write.
    prefs->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(prefs->Save());
  }
  auto prefs = Reopen();
  EXPECT_EQ(prefs->GetString("name"), "Ada");
  EXPECT_EQ(prefs->GetString("long"), std::string(10000, 'x'));
  EXPECT_EQ(prefs->GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(prefs->GetInt("max"), std::numeric_limits<int>::max());
  // The fallback 7 shows that the 0 was stored and is not the answer for a missing key.
  EXPECT_EQ(prefs->GetInt("zero", 7), 0);
  EXPECT_EQ(prefs->GetFloat("third"), 1.0f / 3.0f);
  EXPECT_EQ(prefs->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(prefs->GetFloat("huge"), std::numeric_limits<float>::max());
  // -0.0f == 0.0f is true, so the sign bit has to tell them apart; the fallback 1.0f has it clear.
  EXPECT_TRUE(std::signbit(prefs->GetFloat("negative zero", 1.0f)));
  EXPECT_EQ(prefs->GetFloat("infinity"), -kInf);
  EXPECT_TRUE(std::isnan(prefs->GetFloat("nan", 1.0f)));
}

TEST_F(PrefsTest, MissingKeysAnswerTheFallback) {
  auto prefs = Reopen();
  EXPECT_EQ(prefs->GetString("absent"), "");
  EXPECT_EQ(prefs->GetString("absent", "fallback"), "fallback");
  EXPECT_EQ(prefs->GetInt("absent"), 0);
  EXPECT_EQ(prefs->GetInt("absent", -3), -3);
  EXPECT_EQ(prefs->GetFloat("absent", 2.5f), 2.5f);
  EXPECT_FALSE(prefs->HasKey("absent"));
}

TEST_F(PrefsTest, ReadingAnotherTypeAnswersTheFallbackAcrossReopen) {
  {
    auto prefs = Reopen();
    prefs->SetString("text", "12");
    prefs->SetInt("int", 12);
    prefs->SetFloat("float", 12.0f);
    ASSERT_TRUE(prefs->Save());
  }
  auto prefs = Reopen();
  // The text "12" is not parsed, and the 12s are not converted between int and float: the type
  // written decides. After a reopen that type has to come from the file.
  EXPECT_EQ(prefs->GetInt("text", -1), -1);
  EXPECT_EQ(prefs->GetFloat("text", -1.0f), -1.0f);
  EXPECT_EQ(prefs->GetString("int", "none"), "none");
  EXPECT_EQ(prefs->GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(prefs->GetString("float", "none"), "none");
  EXPECT_EQ(prefs->GetInt("float", -1), -1);
  for (const char* key : {"text", "int", "float"}) EXPECT_TRUE(prefs->HasKey(key)) << key;
}

TEST_F(PrefsTest, WritingAnotherTypeReplacesTheValueAndItsType) {
  {
    auto prefs = Reopen();
    prefs->SetInt("level", 5);
    ASSERT_TRUE(prefs->Save());
    prefs->SetString("level", "five");
    ASSERT_TRUE(prefs->Save());
  }
  auto prefs = Reopen();
  EXPECT_EQ(prefs->GetString("level"), "five");
  EXPECT_EQ(prefs->GetInt("level", -1), -1);
  // One row: the string took the place of the int under the same key instead of joining it.
  EXPECT_EQ(RawConnection(file_).RowCount(), 1);
}

TEST_F(PrefsTest, DeletionsArePersistedBySave) {
  {
    auto prefs = Reopen();
    prefs->SetInt("kept", 1);
    prefs->SetInt("dropped", 2);
    prefs->SetInt("restored", 3);
    ASSERT_TRUE(prefs->Save());
    prefs->DeleteKey("dropped");
    prefs->DeleteKey("restored");
    // Deleted and set again before the same Save: the later call wins, so 4 is expected after the
    // reopen.
    prefs->SetInt("restored", 4);
    // Deleting a key the file never had must not make the Save fail.
    prefs->DeleteKey("never stored");
    EXPECT_FALSE(prefs->HasKey("dropped"));
    ASSERT_TRUE(prefs->Save());
  }
  auto prefs = Reopen();
  EXPECT_TRUE(prefs->HasKey("kept"));
  EXPECT_FALSE(prefs->HasKey("dropped"));
  EXPECT_EQ(prefs->GetInt("restored"), 4);
}

TEST_F(PrefsTest, DeleteAllThenNewValuesLeavesOnlyTheNewValues) {
  {
    auto prefs = Reopen();
    prefs->SetInt("old", 1);
    prefs->SetString("older", "x");
    ASSERT_TRUE(prefs->Save());
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("old"));
    prefs->SetInt("new", 2);
    // Set after DeleteAll, so the wipe must not swallow it: the file ends with "new" = 2 and "old"
    // = 3, two rows.
    prefs->SetInt("old", 3);
    ASSERT_TRUE(prefs->Save());
  }
  auto prefs = Reopen();
  EXPECT_FALSE(prefs->HasKey("older"));
  EXPECT_EQ(prefs->GetInt("old"), 3);
  EXPECT_EQ(prefs->GetInt("new"), 2);
  EXPECT_EQ(RawConnection(file_).RowCount(), 2);
}

TEST_F(PrefsTest, ChangesReachTheFileOnlyAtSave) {
  auto prefs = Reopen();
  prefs->SetInt("saved", 1);
  ASSERT_TRUE(prefs->Save());

  RawConnection other(file_);
  prefs->SetInt("a", 1);
  prefs->SetString("b", "two");
  prefs->DeleteKey("saved");
  // The second connection still sees the old state: the deleted row is there and neither new key
  // is.
  EXPECT_EQ(other.QueryInt("SELECT count(*) FROM prefs WHERE key = 'saved'"), 1);
  EXPECT_EQ(other.RowCount(), 1);

  ASSERT_TRUE(prefs->Save());
  EXPECT_EQ(other.QueryInt("SELECT count(*) FROM prefs WHERE key IN ('a', 'b')"), 2);
  EXPECT_EQ(other.QueryInt("SELECT count(*) FROM prefs WHERE key = 'saved'"), 0);
}

TEST_F(PrefsTest, ClosingWithoutSaveDropsTheChanges) {
  {
    auto prefs = Reopen();
    prefs->SetInt("saved", 1);
    ASSERT_TRUE(prefs->Save());
    prefs->SetInt("unsaved", 2);
    prefs->DeleteAll();
  }
  auto prefs = Reopen();
  EXPECT_EQ(prefs->GetInt("saved"), 1);
  EXPECT_FALSE(prefs->HasKey("unsaved"));
}

TEST_F(PrefsTest, AFailedSaveWritesNothingAndKeepsTheChangesForTheNextSave) {
  auto prefs = Reopen();
  prefs->SetInt("a", 1);
  ASSERT_TRUE(prefs->Save());

  RawConnection other(file_);
  // Refuse one row in the middle of the batch: the rows written before it must be rolled back.
  other.Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'b' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // "a" already has a row holding 1, which is what the rollback must bring back.
  prefs->SetInt("a", 2);
  prefs->SetInt("b", 2);
  prefs->SetInt("c", 2);
  {
    ScopedLogCapture log;
    EXPECT_FALSE(prefs->Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
  }
  EXPECT_EQ(other.QueryInt("SELECT value FROM prefs WHERE key = 'a'"), 1);
  EXPECT_EQ(other.RowCount(), 1);
  EXPECT_EQ(prefs->GetInt("b"), 2);

  other.Exec("DROP TRIGGER refuse");
  ASSERT_TRUE(prefs->Save());
  // 2 + 2 + 2 = 6 shows that all three changes were retried; had "a" been lost, the sum would be 1
  // + 2 + 2 = 5.
  EXPECT_EQ(other.QueryInt("SELECT sum(value) FROM prefs"), 6);
}

TEST_F(PrefsTest, SaveFailsWhileAnotherWriterHoldsTheStore) {
  auto prefs = Reopen();
  RawConnection other(file_);
  // Takes SQLite's write lock at once, without writing a row, so the Save below cannot get it.
  other.Exec("BEGIN IMMEDIATE");
  prefs->SetString("key", "value");
  {
    ScopedLogCapture log;
    EXPECT_FALSE(prefs->Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string()));
  }
  other.Exec("COMMIT");
  // No Set in between: the change from the failed Save is still pending.
  EXPECT_TRUE(prefs->Save());
  EXPECT_EQ(Reopen()->GetString("key"), "value");
}

TEST_F(PrefsTest, UnicodeEmptyAndEmbeddedNulKeysAndValuesRoundTrip) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL inside the string. As a plain literal the key would end there and
  // become "nul", the same as the key of the next case.
  const std::pair<std::string, std::string> cases[] = {
      {"", "value of the empty key"}, {"empty value", ""},
      {"ключ", "значение"},           {"🎲 dice", "🎰 слот 中文"},
      {"nul\0inside"s, "a\0b"s},      {"nul", "shorter key must stay apart"},
  };
  {
    auto prefs = Reopen();
    for (const auto& [key, value] : cases) prefs->SetString(key, value);
    ASSERT_TRUE(prefs->Save());
  }
  auto prefs = Reopen();
  for (const auto& [key, value] : cases) {
    EXPECT_TRUE(prefs->HasKey(key)) << key;
    // The fallback differs from "", so a stored empty value is told from a missing key.
    EXPECT_EQ(prefs->GetString(key, "missing"), value) << key;
  }
}

TEST_F(PrefsTest, OpenCreatesMissingFoldersAndRemembersItsFile) {
  const std::filesystem::path nested = folder_.path() / "a" / "b" / "prefs.db";
  auto prefs = Prefs::Open(nested);
  EXPECT_EQ(prefs->file(), nested);
  prefs->SetInt("x", 1);
  EXPECT_TRUE(prefs->Save());
  EXPECT_TRUE(std::filesystem::is_regular_file(nested));
}

TEST_F(PrefsTest, RowsThatCannotBeReadAreSkippedAndCanBeDeleted) {
  {
    auto prefs = Reopen();
    prefs->SetInt("good", 1);
    ASSERT_TRUE(prefs->Save());
  }
  {
    RawConnection other(file_);
    other.Exec(
        "INSERT INTO prefs VALUES ('text as int', 'int', 'abc'), ('too big', 'int', 4294967296), "
        "('unknown', 'bool', 1)");
  }
  ScopedLogCapture log;
  auto prefs = Reopen();
  // The three are a text value under int, 4294967296 beyond the int maximum of 2147483647, and a
  // type the store does not know.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "3 entries"));
  EXPECT_EQ(prefs->GetInt("good"), 1);
  EXPECT_FALSE(prefs->HasKey("text as int"));
  EXPECT_EQ(prefs->GetInt("too big", -1), -1);

  prefs->DeleteKey("unknown");
  ASSERT_TRUE(prefs->Save());
  // Four rows were in the file; "unknown" goes, and the other two skipped rows stay in it through
  // the Save.
  EXPECT_EQ(RawConnection(file_).RowCount(), 3);
}

TEST_F(PrefsTest, TheStoreUsesWriteAheadLogging) {
  auto prefs = Reopen();
  RawConnection other(file_);
  // The mode is recorded in the file, so another connection can ask for it; comparing it in SQL
  // gives the integer that QueryInt reads.
  EXPECT_EQ(other.QueryInt("SELECT journal_mode = 'wal' FROM pragma_journal_mode"), 1);
}

}  // namespace
}  // namespace engine
