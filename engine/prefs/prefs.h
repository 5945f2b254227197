#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/pref_value.h"

struct sqlite3;

namespace engine {

// Small durable key/value preferences (strings, ints, floats), like a mobile engine's player
// preferences. The whole store is read into memory at Open; reads come from memory; writes change
// memory and reach the file at Save, all in one transaction, so a crash never leaves half a save.
// A value keeps its type: reading a key stored as a string with GetInt answers the fallback.
//
// Main thread only: a Prefs and the process-wide store are not safe to use from other threads.
class Prefs {
 public:
  // Opens (or creates) the store file. A corrupt file is moved aside (renamed next to it with a
  // ".corrupt-<n>" suffix), a fresh store is created, and an error naming the file is logged.
  // A store that cannot be opened at all falls back to memory only, with an error logged.
  static std::unique_ptr<Prefs> Open(const std::filesystem::path& file);

  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every change since the last save in one transaction. Answers false and logs an error
  // when the write fails; the changes stay pending so a later Save can retry them. A store that
  // fell back to memory only answers false. Nothing saves automatically: the app calls Save when
  // it quits.
  bool Save();

  const std::filesystem::path& file() const;

 private:
  Prefs(std::filesystem::path file, sqlite3* db, PrefValues values);
  void Set(std::string_view key, PrefValue value);
  void MarkChanged(std::string_view key);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;  // null when the store lives in memory only
  PrefValues values_;
  std::set<std::string, std::less<>> changed_keys_;  // set or deleted since the last save
  bool cleared_ = false;                             // DeleteAll since the last save
};

// The process-wide store (like a platform's player preferences), opened lazily at
// DataDirectory()/"prefs.db"; SetPlayerPrefs installs another (tests, the app). The store it
// replaces is closed without saving; installing null makes the next PlayerPrefs open the default.
Prefs& PlayerPrefs();
void SetPlayerPrefs(std::unique_ptr<Prefs> prefs);

}  // namespace engine
