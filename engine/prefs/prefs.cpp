#include "engine/prefs/prefs.h"

#include <system_error>
#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/prefs_store.h"

namespace engine {
namespace {

template <typename T>
const T* FindAs(const PrefValues& values, std::string_view key) {
  const auto found = values.find(key);
  return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace

std::unique_ptr<Prefs> Prefs::Open(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

  prefs_store::OpenResult opened = prefs_store::Open(file);
  if (opened.outcome == prefs_store::OpenOutcome::Corrupt) {
    const std::optional<std::filesystem::path> aside = prefs_store::MoveAside(file);
    if (!aside) {
      LogError("prefs: " + file.string() + " is corrupt (" + opened.error +
               ") and cannot be moved aside; preferences are kept in memory only");
      return std::unique_ptr<Prefs>(new Prefs(file, nullptr, {}));
    }
    LogError("prefs: " + file.string() + " is corrupt (" + opened.error + "); moved it to " +
             aside->string() + " and started a fresh store");
    opened = prefs_store::Open(file);
  }
  if (opened.outcome != prefs_store::OpenOutcome::Opened) {
    LogError("prefs: cannot open " + file.string() + " (" + opened.error +
             "); preferences are kept in memory only");
    return std::unique_ptr<Prefs>(new Prefs(file, nullptr, {}));
  }
  return std::unique_ptr<Prefs>(new Prefs(file, opened.db.release(), std::move(opened.values)));
}

Prefs::Prefs(std::filesystem::path file, sqlite3* db, PrefValues values)
    : file_(std::move(file)), db_(db), values_(std::move(values)) {}

// Closes without saving or logging: this may run during static destruction.
Prefs::~Prefs() {
  prefs_store::Closer()(db_);
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* value = FindAs<std::string>(values_, key);
  return value ? *value : std::string(fallback);
}

int Prefs::GetInt(std::string_view key, int fallback) const {
  const int* value = FindAs<int>(values_, key);
  return value ? *value : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
  const float* value = FindAs<float>(values_, key);
  return value ? *value : fallback;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Set(key, PrefValue(std::string(value)));
}

void Prefs::SetInt(std::string_view key, int value) {
  Set(key, PrefValue(value));
}

void Prefs::SetFloat(std::string_view key, float value) {
  Set(key, PrefValue(value));
}

bool Prefs::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Prefs::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found != values_.end()) values_.erase(found);
  // Marked even when absent from memory: the file may hold a row that could not be read.
  MarkChanged(key);
}

void Prefs::DeleteAll() {
  values_.clear();
  changed_keys_.clear();
  cleared_ = true;
}

bool Prefs::Save() {
  if (!db_) {
    LogError("prefs: " + file_.string() + " is kept in memory only; changes are not saved");
    return false;
  }
  if (changed_keys_.empty() && !cleared_) return true;
  const std::string error = prefs_store::WriteChanges(db_, values_, changed_keys_, cleared_);
  if (!error.empty()) {
    LogError("prefs: saving " + file_.string() + " failed (" + error + ")");
    return false;
  }
  changed_keys_.clear();
  cleared_ = false;
  return true;
}

const std::filesystem::path& Prefs::file() const {
  return file_;
}

void Prefs::Set(std::string_view key, PrefValue value) {
  const auto found = values_.find(key);
  if (found != values_.end()) {
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  MarkChanged(key);
}

void Prefs::MarkChanged(std::string_view key) {
  if (!changed_keys_.contains(key)) changed_keys_.emplace(key);
}

}  // namespace engine
