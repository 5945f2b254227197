/*
 * Wraps preparing, binding and reading of one SQLite statement, with a null statement_ marking a
 * failed prepare that the Bind calls then skip.
 */
#include "engine/storage/sqlite_statement.h"

namespace engine {

// The member order matters: statement_ is declared before prepareCode_, so its null initialiser
// runs before the prepare call fills it in. The error text is copied because SQLite may overwrite
// it on the next call.
SqliteStatement::SqliteStatement(sqlite3* db, const char* sql)
    : prepareCode_(sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr)) {
  if (prepareCode_ != SQLITE_OK) {
    error_ = sqlite3_errmsg(db);
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // A null pointer would bind SQL NULL, so an empty view binds an empty text instead.
  if (statement_)
    sqlite3_bind_text64(statement_, index, text.empty() ? "" : text.data(), text.size(),
                        SQLITE_TRANSIENT, SQLITE_UTF8);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
  if (statement_) sqlite3_bind_int64(statement_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
  if (statement_) sqlite3_bind_double(statement_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  if (statement_) sqlite3_bind_null(statement_, index);
  return *this;
}

std::string_view SqliteStatement::Text(int column) const {
  // Must come before sqlite3_column_bytes: it may convert the value, and the length is then that
  // of the converted text, such as 2 for the integer 42.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text
             ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
             : std::string_view();
}

}  // namespace engine
