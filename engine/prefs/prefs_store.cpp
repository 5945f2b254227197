#include "engine/prefs/prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

#include "engine/log/log.h"

namespace engine::prefs_store {
namespace {

constexpr std::string_view kStringType = "string";
constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";

// One prepared statement, finalized when it goes out of scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_ROW, SQLITE_DONE or the error (also the error of preparing).
  int Step() { return stmt_ ? sqlite3_step(stmt_) : rc_; }
  void Reset() { sqlite3_reset(stmt_); }

  void BindText(int index, std::string_view text) {
    // A null pointer would bind SQL NULL, so an empty view binds an empty text instead.
    sqlite3_bind_text64(stmt_, index, text.empty() ? "" : text.data(), text.size(),
                        SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  void BindInt(int index, int value) { sqlite3_bind_int(stmt_, index, value); }
  void BindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
  void BindNull(int index) { sqlite3_bind_null(stmt_, index); }

  int ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
  std::string_view ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string_view();
  }
  sqlite3_int64 ColumnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }
  double ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

// Runs a statement that takes no parameters and answers its last step's code.
int Run(sqlite3* db, const char* sql) {
  Statement statement(db, sql);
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
  Statement check(db, "PRAGMA quick_check");
  rc = check.Step();
  return rc == SQLITE_ROW ? std::string(check.ColumnText(0)) : std::string();
}

// Whether the file holds "prefs" with exactly the columns key (the primary key), type and value,
// another "prefs", or none. `rc` takes the last step's code.
enum class TableShape { Missing, Ours, Other };

TableShape PrefsTableShape(sqlite3* db, int& rc) {
  Statement columns(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
  constexpr std::string_view kExpected[] = {"key", "type", "value"};
  size_t count = 0;
  bool matches = true;
  while ((rc = columns.Step()) == SQLITE_ROW) {
    const bool is_key = count == 0;
    matches = matches && count < std::size(kExpected) &&
              columns.ColumnText(0) == kExpected[count] && (columns.ColumnInt64(1) != 0) == is_key;
    ++count;
  }
  if (count == 0) return TableShape::Missing;
  return matches && count == std::size(kExpected) ? TableShape::Ours : TableShape::Other;
}

bool HasOtherTables(sqlite3* db, int& rc) {
  Statement tables(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name <> 'prefs'");
  rc = tables.Step();
  return rc == SQLITE_ROW;
}

// Reads one row's value; nothing when the type name or the stored value does not fit.
std::optional<PrefValue> ReadValue(const Statement& row) {
  const std::string_view type = row.ColumnText(1);
  const int stored = row.ColumnType(2);
  if (type == kStringType && stored == SQLITE_TEXT)
    return PrefValue(std::string(row.ColumnText(2)));
  if (type == kIntType && stored == SQLITE_INTEGER) {
    const sqlite3_int64 value = row.ColumnInt64(2);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return PrefValue(static_cast<int>(value));
  }
  if (type == kFloatType && stored == SQLITE_FLOAT) {
    return PrefValue(static_cast<float>(row.ColumnDouble(2)));
  }
  // SQLite stores a NaN as NULL, so a float row holding NULL is a saved NaN.
  if (type == kFloatType && stored == SQLITE_NULL) {
    return PrefValue(std::numeric_limits<float>::quiet_NaN());
  }
  return std::nullopt;
}

void BindValue(Statement& statement, const PrefValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    statement.BindText(2, kStringType);
    statement.BindText(3, *text);
  } else if (const auto* number = std::get_if<int>(&value)) {
    statement.BindText(2, kIntType);
    statement.BindInt(3, *number);
  } else {
    const float real = std::get<float>(value);
    statement.BindText(2, kFloatType);
    if (std::isnan(real)) {
      statement.BindNull(3);
    } else {
      statement.BindDouble(3, real);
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
bool ScanRows(Statement& rows, Salvage& salvage) {
  int rc;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    std::optional<PrefValue> value = ReadValue(rows);
    if (rows.ColumnType(0) != SQLITE_TEXT || !value) {
      ++salvage.unreadable;
      continue;
    }
    if (!salvage.values.emplace(std::string(rows.ColumnText(0)), std::move(*value)).second)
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
  Statement upsert(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
  Statement erase(db, "DELETE FROM prefs WHERE key = ?1");
  for (const auto& [key, value] : changes.rows) {
    if (!value && changes.cleared) continue;  // already gone with the rest
    Statement& statement = value ? upsert : erase;
    statement.Reset();
    statement.BindText(1, key);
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
    Statement journal(db.get(), "PRAGMA journal_mode = WAL");
    rc = journal.Step();
    if (rc != SQLITE_ROW) return Failure(rc, db.get());
    if (journal.ColumnText(0) != "wal") {
      LogWarning("prefs: " + file.string() + " does not support write-ahead logging; using " +
                 std::string(journal.ColumnText(0)));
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
  Statement rows(db.get(), "SELECT key, type, value FROM prefs");
  size_t unreadable = 0;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    std::optional<PrefValue> value = ReadValue(rows);
    if (rows.ColumnType(0) != SQLITE_TEXT || !value) {
      ++unreadable;
      continue;
    }
    result.values.emplace(std::string(rows.ColumnText(0)), std::move(*value));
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
      Statement count(db.get(), "SELECT count(*) FROM prefs NOT INDEXED");
      if (count.Step() == SQLITE_ROW) salvage.rowCount = static_cast<size_t>(count.ColumnInt64(0));
      Statement forward(db.get(), "SELECT key, type, value FROM prefs NOT INDEXED ORDER BY rowid");
      salvage.complete = ScanRows(forward, salvage);
      if (!salvage.complete) {
        Statement backward(db.get(),
                           "SELECT key, type, value FROM prefs NOT INDEXED ORDER BY rowid DESC");
        ScanRows(backward, salvage);
      }
    }
  }
  for (const char* suffix : {"", "-wal", "-shm"})
    std::filesystem::remove(WithSuffix(copy, suffix), ec);
  return salvage;
}

void Changes::Merge(Changes later) {
  if (later.cleared) {
    *this = std::move(later);
    return;
  }
  if (rows.empty()) {
    rows = std::move(later.rows);
    return;
  }
  for (auto& [key, value] : later.rows) rows.insert_or_assign(key, std::move(value));
}

std::string WriteChanges(sqlite3* db, const Changes& changes) {
  if (Run(db, "BEGIN IMMEDIATE") != SQLITE_DONE) return sqlite3_errmsg(db);
  if (WriteRows(db, changes) && Run(db, "COMMIT") == SQLITE_DONE) return {};
  std::string error = sqlite3_errmsg(db);
  Run(db, "ROLLBACK");
  return error;
}

}  // namespace engine::prefs_store
