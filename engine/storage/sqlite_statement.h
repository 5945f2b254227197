#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// One prepared SQLite statement, finalised when it goes out of scope. Parameters bind from
// index 1, columns read from 0. A statement that failed to prepare binds nothing and every step
// answers the preparing error. One thread at a time.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const char* sql);
  ~SqliteStatement() { sqlite3_finalize(statement_); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool ok() const { return statement_ != nullptr; }
  // Why preparing failed; empty when it did not.
  const std::string& error() const { return error_; }

  // An empty text binds an empty text, never SQL NULL.
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& Bind(int index, int64_t value);
  SqliteStatement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
  SqliteStatement& Bind(int index, double value);
  SqliteStatement& BindNull(int index);

  // SQLITE_ROW, SQLITE_DONE or the error (also the error of preparing).
  int Step() { return statement_ ? sqlite3_step(statement_) : prepareCode_; }
  // Steps once and answers whether the statement is done.
  bool Run() { return Step() == SQLITE_DONE; }
  // Back to before the first step, keeping the bound parameters.
  void Reset() {
    if (statement_) sqlite3_reset(statement_);
  }

  // The column's storage class (SQLITE_INTEGER, SQLITE_TEXT, SQLITE_NULL...).
  int Type(int column) const { return sqlite3_column_type(statement_, column); }
  // Valid until the next Step or Reset; empty for NULL.
  std::string_view Text(int column) const;
  int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }
  double Real(int column) const { return sqlite3_column_double(statement_, column); }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int prepareCode_ = SQLITE_OK;
  std::string error_;
};

}  // namespace engine
