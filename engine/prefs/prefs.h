#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/pref_value.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

class PrefsWriter;

// Small durable key/value preferences (strings, ints, floats), like a mobile engine's player
// preferences. The whole store is read into memory at Open; reads come from memory; writes change
// memory and reach the file at a save, all in one transaction, so a crash never leaves half a
// save. A value keeps its type: reading a key stored as a string with GetInt answers the fallback.
//
// Main thread only: a Prefs and the process-wide store are not safe to use from other threads
// (the file itself is written by the store's own writer, see SaveInBackground).
class Prefs {
 public:
  // Opens (or creates) the store file. A corrupt file is moved aside (renamed next to it with a
  // ".corrupt-<n>" suffix), a fresh store is created holding every entry that could still be
  // read from it, and an error naming both files and what was kept is logged. A store that
  // cannot be opened at all falls back to memory only, with an error logged.
  static std::unique_ptr<Prefs> Open(const std::filesystem::path& file);

  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // The stored string of `key` without copying it: null when there is none or the key holds
  // another type. Valid until the preferences next change.
  const std::string* FindString(std::string_view key) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every change since the last save in one transaction, after the background saves
  // still running. Answers false and logs an error when the write fails; the changes stay
  // pending so a later save retries them. A store that fell back to memory only answers false.
  bool Save();
  // Hands every change since the last save to the store's writer thread and returns at once:
  // they reach the file in one transaction shortly after (the engine host does this at the end
  // of every frame). A failed background write is logged at a later call and retried with the
  // next changes. Does nothing when nothing changed or the store lives in memory only.
  void SaveInBackground();
  bool HasUnsavedChanges() const { return !pending_.empty(); }

  const std::filesystem::path& file() const;

 private:
  Prefs(std::filesystem::path file, prefs_store::Connection db, PrefValues values);
  // A fresh store in place of a corrupt one moved to `aside`, holding what could still be read.
  static std::unique_ptr<Prefs> StartFromSalvage(const std::filesystem::path& file,
                                                 const std::filesystem::path& aside,
                                                 const std::string& why,
                                                 prefs_store::OpenResult fresh);
  template <typename T>
  void Set(std::string_view key, T value);
  void ReportBackgroundError();

  std::filesystem::path file_;
  std::unique_ptr<PrefsWriter> writer_;  // null when the store lives in memory only
  PrefValues values_;
  prefs_store::Changes pending_;      // set or deleted since the last save
  prefs_store::SpareRows spareRows_;  // rows of saved changes, reused for the next ones
};

// The process-wide store (like a platform's player preferences), opened lazily at
// DataDirectory()/"prefs.db"; SetPlayerPrefs installs another (tests, the app). The store it
// replaces is closed without saving; installing null makes the next PlayerPrefs open the default.
Prefs& PlayerPrefs();
void SetPlayerPrefs(std::unique_ptr<Prefs> prefs);
// The process-wide store when one is open, else null (nothing is opened).
Prefs* OpenedPlayerPrefs();

}  // namespace engine
