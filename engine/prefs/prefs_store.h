#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/pref_value.h"

struct sqlite3;

// The SQLite file behind a Prefs: opening and checking it, reading it whole, and writing a batch
// of changes in one transaction. Table "prefs" holds one row per key: the key, its type name
// ("string", "int" or "float") and the value.
namespace engine::prefs_store {

struct Closer {
  void operator()(sqlite3* db) const;
};
using Connection = std::unique_ptr<sqlite3, Closer>;

enum class OpenOutcome {
  Opened,
  Corrupt,     // not a store: garbage, damaged pages or another schema
  Unopenable,  // the file cannot be used at all (a directory, no permission, locked)
};

struct OpenResult {
  OpenOutcome outcome = OpenOutcome::Unopenable;
  Connection db;
  PrefValues values;
  std::string error;  // why the file was not opened
};

// Changes to write in one transaction: with `cleared` every row goes first; then each row is
// written with its value, or deleted when it holds none.
struct Changes {
  using Rows = std::map<std::string, std::optional<PrefValue>, std::less<>>;

  bool cleared = false;
  Rows rows;

  bool empty() const { return !cleared && rows.empty(); }
  // Adds changes made after these, so that writing the result writes both in order. Rows of
  // `later` move over without copying; what is left of it afterwards (rows whose key these
  // already held) means nothing and is only good for reuse.
  void Merge(Changes&& later);
};

// Rows taken out of written changes, kept so later changes reuse their nodes and strings.
using SpareRows = std::vector<Changes::Rows::node_type>;

// Opens `file` (creating an empty store when it does not exist) and reads every value.
OpenResult Open(const std::filesystem::path& file);

// What could still be read from a corrupt store file.
struct Salvage {
  PrefValues values;               // every entry that read back whole
  size_t unreadable = 0;           // rows read whose key or value did not fit
  std::optional<size_t> rowCount;  // rows the file says it holds, when it can still say
  bool complete = false;           // every row was reached (no damaged page stopped the scan)
};

// Reads every row of `file` that can still be read, without changing the file: a scan from the
// first row and, when a damaged page stops it, another from the last row back. Works on a copy
// (the file and its write-ahead log), removed afterwards.
Salvage SalvageRows(const std::filesystem::path& file);

// Writes `changes` in one transaction. Answers the error text, empty on success; on failure the
// file is left as it was.
std::string WriteChanges(sqlite3* db, const Changes& changes);

}  // namespace engine::prefs_store
