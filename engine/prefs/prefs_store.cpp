#include "engine/prefs/prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/log/log.h"
#include "engine/storage/sqlite_statement.h"

namespace engine::prefs_store {
namespace {

constexpr std::string_view kStringType = "string";
constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";

// Runs a statement that takes no parameters and answers its last step's code.
int Run(sqlite3* db, const char* sql) {
  SqliteStatement statement(db, sql);
  int rc = statement.Step();
  while (rc == SQLITE_ROW) rc = statement.Step();
  return rc;
}

bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenResult Failure(int rc, sqlite3* db) {
  OpenResult result;
  result.outcome = IsCorruption(rc) ? OpenOutcome::Corrupt : OpenOutcome::Unopenable;
  result.error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return result;
}

// SQLite's verdicts span lines; a log line holds them better as one.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

OpenResult Corrupt(std::string error) {
  OpenResult result;
  result.outcome = OpenOutcome::Corrupt;
  result.error = std::move(error);
  return result;
}

// The verdict on the file's pages: "ok" when they are sound. `rc` takes the step's code.
std::string CheckPages(sqlite3* db, int& rc) {
  SqliteStatement check(db, "PRAGMA quick_check");
  rc = check.Step();
  return rc == SQLITE_ROW ? std::string(check.Text(0)) : std::string();
}

// Whether the file holds "prefs" with exactly the columns key (the primary key), type and value,
// another "prefs", or none. `rc` takes the last step's code.
enum class TableShape { Missing, Ours, Other };

TableShape PrefsTableShape(sqlite3* db, int& rc) {
  SqliteStatement columns(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
  constexpr std::string_view kExpected[] = {"key", "type", "value"};
  size_t count = 0;
  bool matches = true;
  while ((rc = columns.Step()) == SQLITE_ROW) {
    const bool is_key = count == 0;
    matches = matches && count < std::size(kExpected) && columns.Text(0) == kExpected[count] &&
              (columns.Integer(1) != 0) == is_key;
    ++count;
  }
  if (count == 0) return TableShape::Missing;
  return matches && count == std::size(kExpected) ? TableShape::Ours : TableShape::Other;
}

bool HasOtherTables(sqlite3* db, int& rc) {
  SqliteStatement tables(db,
                         "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name <> 'prefs'");
  rc = tables.Step();
  return rc == SQLITE_ROW;
}

// Reads one row's value; nothing when the type name or the stored value does not fit.
std::optional<PrefValue> ReadValue(const SqliteStatement& row) {
  const std::string_view type = row.Text(1);
  const int stored = row.Type(2);
  if (type == kStringType && stored == SQLITE_TEXT) return PrefValue(std::string(row.Text(2)));
  if (type == kIntType && stored == SQLITE_INTEGER) {
    const sqlite3_int64 value = row.Integer(2);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return PrefValue(static_cast<int>(value));
  }
  if (type == kFloatType && stored == SQLITE_FLOAT) {
    return PrefValue(static_cast<float>(row.Real(2)));
  }
  // SQLite stores a NaN as NULL, so a float row holding NULL is a saved NaN.
  if (type == kFloatType && stored == SQLITE_NULL) {
    return PrefValue(std::numeric_limits<float>::quiet_NaN());
  }
  return std::nullopt;
}

void BindValue(SqliteStatement& statement, const PrefValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    statement.Bind(2, kStringType);
    statement.Bind(3, *text);
  } else if (const auto* number = std::get_if<int>(&value)) {
    statement.Bind(2, kIntType);
    statement.Bind(3, *number);
  } else {
    const float real = std::get<float>(value);
    statement.Bind(2, kFloatType);
    if (std::isnan(real)) {
      statement.BindNull(3);
    } else {
      statement.Bind(3, real);
    }
  }
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// Reads the rows of `rows` into `salvage` until a step fails or reaches a key already read;
// answers whether it reached the end.
bool ScanRows(SqliteStatement& rows, Salvage& salvage) {
  int rc;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    std::optional<PrefValue> value = ReadValue(rows);
    if (rows.Type(0) != SQLITE_TEXT || !value) {
      ++salvage.unreadable;
      continue;
    }
    if (!salvage.values.emplace(std::string(rows.Text(0)), std::move(*value)).second)
      return true;  // the backward scan met the forward one
  }
  return rc == SQLITE_DONE;
}

bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  return !ec;
}

bool WriteRows(sqlite3* db, const Changes& changes) {
  if (changes.cleared && Run(db, "DELETE FROM prefs") != SQLITE_DONE) return false;
  SqliteStatement upsert(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
  SqliteStatement erase(db, "DELETE FROM prefs WHERE key = ?1");
  for (const auto& [key, value] : changes.rows) {
    if (!value && changes.cleared) continue;  // already gone with the rest
    SqliteStatement& statement = value ? upsert : erase;
    statement.Reset();
    statement.Bind(1, key);
    if (value) BindValue(statement, *value);
    if (statement.Step() != SQLITE_DONE) return false;
  }
  return true;
}

}  // namespace

void Closer::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

OpenResult Open(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    OpenResult result;
    result.error = "not a regular file";
    return result;
  }

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) return Failure(rc, db.get());
  sqlite3_extended_result_codes(db.get(), 1);

  // A file that is not a sound store is moved aside as it is, so it is checked before any change.
  const std::string pages = CheckPages(db.get(), rc);
  if (rc != SQLITE_ROW) return Failure(rc, db.get());
  if (pages != "ok") return Corrupt(OneLine(pages));

  const TableShape shape = PrefsTableShape(db.get(), rc);
  if (rc != SQLITE_DONE) return Failure(rc, db.get());
  if (shape == TableShape::Other) return Corrupt("table \"prefs\" has unexpected columns");
  if (shape == TableShape::Missing) {
    const bool foreign = HasOtherTables(db.get(), rc);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Failure(rc, db.get());
    if (foreign) return Corrupt("not a preferences store");
  }

  // WAL keeps a save atomic and lets readers see the last committed save. FULL syncs the log at
  // every commit: saves are rare (quit, a few key moments) and hold the player's progress and
  // balance, so a save that returned true must survive a power cut, not only a crash.
  {
    SqliteStatement journal(db.get(), "PRAGMA journal_mode = WAL");
    rc = journal.Step();
    if (rc != SQLITE_ROW) return Failure(rc, db.get());
    if (journal.Text(0) != "wal") {
      LogWarning("prefs: " + file.string() + " does not support write-ahead logging; using " +
                 std::string(journal.Text(0)));
    }
  }
  rc = Run(db.get(), "PRAGMA synchronous = FULL");
  if (rc != SQLITE_DONE) return Failure(rc, db.get());

  if (shape == TableShape::Missing) {
    rc = Run(db.get(),
             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)");
    if (rc != SQLITE_DONE) return Failure(rc, db.get());
  }

  OpenResult result;
  SqliteStatement rows(db.get(), "SELECT key, type, value FROM prefs");
  size_t unreadable = 0;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    std::optional<PrefValue> value = ReadValue(rows);
    if (rows.Type(0) != SQLITE_TEXT || !value) {
      ++unreadable;
      continue;
    }
    result.values.emplace(std::string(rows.Text(0)), std::move(*value));
  }
  if (rc != SQLITE_DONE) return Failure(rc, db.get());
  if (unreadable > 0) {
    LogWarning("prefs: " + file.string() + ": ignored " + std::to_string(unreadable) +
               " entries with unreadable values");
  }
  result.outcome = OpenOutcome::Opened;
  result.db = std::move(db);
  return result;
}

Salvage SalvageRows(const std::filesystem::path& file) {
  Salvage salvage;
  const std::filesystem::path copy = WithSuffix(file, ".salvage");
  std::error_code ec;
  if (!CopyFile(file, copy)) return salvage;
  if (std::filesystem::exists(WithSuffix(file, "-wal"), ec))
    CopyFile(WithSuffix(file, "-wal"), WithSuffix(copy, "-wal"));
  {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection db(raw);
    if (rc == SQLITE_OK) {
      SqliteStatement count(db.get(), "SELECT count(*) FROM prefs NOT INDEXED");
      if (count.Step() == SQLITE_ROW) salvage.rowCount = static_cast<size_t>(count.Integer(0));
      SqliteStatement forward(db.get(),
                              "SELECT key, type, value FROM prefs NOT INDEXED ORDER BY rowid");
      salvage.complete = ScanRows(forward, salvage);
      if (!salvage.complete) {
        SqliteStatement backward(
            db.get(), "SELECT key, type, value FROM prefs NOT INDEXED ORDER BY rowid DESC");
        ScanRows(backward, salvage);
      }
    }
  }
  for (const char* suffix : {"", "-wal", "-shm"})
    std::filesystem::remove(WithSuffix(copy, suffix), ec);
  return salvage;
}

void Changes::Merge(Changes&& later) {
  if (later.cleared) {
    std::swap(*this, later);
    return;
  }
  // New keys move their nodes over; a key already here takes the later value.
  rows.merge(later.rows);
  for (auto& [key, value] : later.rows) rows.find(key)->second = std::move(value);
}

std::string WriteChanges(sqlite3* db, const Changes& changes) {
  if (Run(db, "BEGIN IMMEDIATE") != SQLITE_DONE) return sqlite3_errmsg(db);
  if (WriteRows(db, changes) && Run(db, "COMMIT") == SQLITE_DONE) return {};
  std::string error = sqlite3_errmsg(db);
  Run(db, "ROLLBACK");
  return error;
}

}  // namespace engine::prefs_store
