#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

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

// Opens `file` (creating an empty store when it does not exist) and reads every value.
OpenResult Open(const std::filesystem::path& file);

// Renames a corrupt `file` to the first free "<file>.corrupt-<n>" (its write-ahead log goes
// along) and answers the new name, or nothing when it cannot be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);

// Writes the changes in one transaction: with `cleared` every row goes first, then each key of
// `changed_keys` is written from `values`, or deleted when `values` no longer holds it. Answers
// the error text, empty on success; on failure the file is left as it was.
std::string WriteChanges(sqlite3* db, const PrefValues& values,
                         const std::set<std::string, std::less<>>& changed_keys, bool cleared);

}  // namespace engine::prefs_store
