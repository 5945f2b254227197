/*
 * Answers reads from a map in memory and records a change twice: in that map, so reads see it at
 * once, and in a pending batch that holds what the next save must write. Opening reads the file
 * through prefs_store and, when it is corrupt, moves it aside and carries the salvaged rows into a
 * fresh one. A save passes the batch to the writer, which owns the connection and keeps the rows
 * of a failed write for its next attempt. Without a connection there is no writer, and the same
 * reads and changes work in memory alone.
 */
#include "engine/prefs/prefs.h"

#include <system_error>
#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/prefs_writer.h"
#include "engine/storage/move_aside.h"

namespace engine {
namespace {

// Null covers both a missing key and one whose value has another type, which is how the typed
// getters fall back in either case. The pointer leads into the map's own entry.
template <typename T>
const T* FindAs(const PrefValues& values, std::string_view key) {
  const auto found = values.find(key);
  return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

// Puts `value` into `slot`; a string goes into the string already there, keeping its capacity.
void Assign(PrefValue& slot, std::string_view value) {
  if (std::string* text = std::get_if<std::string>(&slot)) {
    text->assign(value);
  } else {
    slot.emplace<std::string>(value);
  }
}
template <typename T>
void Assign(PrefValue& slot, T value) {
  slot = value;
}

// The type is named outright because a string_view does not convert implicitly to std::string, so
// the variant could not choose that alternative by itself.
PrefValue MakeValue(std::string_view value) {
  return PrefValue(std::in_place_type<std::string>, value);
}
template <typename T>
PrefValue MakeValue(T value) {
  return PrefValue(value);
}

}  // namespace

std::unique_ptr<Prefs> Prefs::Open(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0)
    LogWarning("prefs: " + file.string() + " is empty (0 bytes); starting a new store in it");

  prefs_store::OpenResult opened = prefs_store::Open(file);
  if (opened.outcome == prefs_store::OpenOutcome::Corrupt) {
    // The log belongs to the moved file; left here it could be replayed into the fresh store.
    const Result<std::filesystem::path> aside = MoveCorruptFileAside(file, {"-wal"}, {"-shm"});
    if (!aside) {
      LogError("prefs: " + file.string() + " is corrupt (" + opened.error +
               ") and cannot be moved aside (" + aside.error() +
               "); preferences are kept in memory only");
      // The empty connection leaves the writer null, which is what makes a store memory only.
      return std::unique_ptr<Prefs>(new Prefs(file, {}, {}));
    }
    const std::string why = opened.error;
    opened = prefs_store::Open(file);
    if (opened.outcome == prefs_store::OpenOutcome::Opened)
      return StartFromSalvage(file, aside.value(), why, std::move(opened));
  }
  if (opened.outcome != prefs_store::OpenOutcome::Opened) {
    LogError("prefs: cannot open " + file.string() + " (" + opened.error +
             "); preferences are kept in memory only");
    return std::unique_ptr<Prefs>(new Prefs(file, {}, {}));
  }
  return std::unique_ptr<Prefs>(new Prefs(file, std::move(opened.db), std::move(opened.values)));
}

std::unique_ptr<Prefs> Prefs::StartFromSalvage(const std::filesystem::path& file,
                                               const std::filesystem::path& aside,
                                               const std::string& why,
                                               prefs_store::OpenResult fresh) {
  prefs_store::Salvage salvage = prefs_store::SalvageRows(aside);
  const size_t kept = salvage.values.size();
  std::string lost = std::to_string(salvage.unreadable);
  // With a count of 10 rows and 7 kept, 3 are reported lost. A missing count, or one smaller than
  // what was kept, cannot be subtracted from, so the scan's own tally stands if it reached every
  // row.
  if (salvage.rowCount && *salvage.rowCount >= kept)
    lost = std::to_string(*salvage.rowCount - kept);
  else if (!salvage.complete)
    lost = "an unknown number behind damaged pages";
  std::string outcome =
      "kept " + std::to_string(kept) + " entries that could still be read, " + lost + " lost";
  // The kept entries go into the fresh store at once: the damaged one is never read again.
  prefs_store::Changes changes;
  for (const auto& [key, value] : salvage.values) changes.rows.emplace(key, value);
  // Written through the bare connection, before the constructor below gives it to a writer.
  const std::string error = prefs_store::WriteChanges(fresh.db.get(), changes);
  if (!error.empty())
    outcome += "; writing them failed (" + error + "), they are written with the next save";
  LogError("prefs: " + file.string() + " is corrupt (" + why + "); moved it to " + aside.string() +
           " and started a fresh store; " + outcome);
  auto prefs =
      std::unique_ptr<Prefs>(new Prefs(file, std::move(fresh.db), std::move(salvage.values)));
  if (!error.empty()) prefs->pending_ = std::move(changes);
  return prefs;
}

Prefs::Prefs(std::filesystem::path file, prefs_store::Connection db, PrefValues values)
    : file_(std::move(file)),
      writer_(db ? std::make_unique<PrefsWriter>(std::move(db)) : nullptr),
      values_(std::move(values)) {}

// Finishes the background saves already handed but saves nothing else and logs nothing: this
// may run during static destruction.
Prefs::~Prefs() = default;

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* value = FindAs<std::string>(values_, key);
  return value ? *value : std::string(fallback);
}

const std::string* Prefs::FindString(std::string_view key) const {
  return FindAs<std::string>(values_, key);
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
  Set(key, value);
}

void Prefs::SetInt(std::string_view key, int value) {
  Set(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  Set(key, value);
}

// Ignores the type, so this can be true for a key whose GetInt still answers the fallback.
bool Prefs::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Prefs::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found != values_.end()) values_.erase(found);
  // Written even when absent from memory: the file may hold a row that could not be read.
  pending_.rows.insert_or_assign(std::string(key), std::nullopt);
}

// Changes queued so far are dropped because the clear would wipe them anyway; later ones are
// written after it. Setting a, calling this and setting b leaves a batch that clears the table and
// writes only b.
void Prefs::DeleteAll() {
  values_.clear();
  pending_ = {};
  pending_.cleared = true;
}

bool Prefs::Save() {
  if (!writer_) {
    LogError("prefs: " + file_.string() + " is kept in memory only; changes are not saved");
    return false;
  }
  // Called even with nothing pending, since the writer may still hold rows of a failed write. The
  // exchange leaves the batch empty whatever the outcome.
  const std::string error = writer_->WriteNow(std::exchange(pending_, {}));
  // A background write that failed was just tried again with these changes: this one answers.
  writer_->TakeError();
  if (!error.empty()) {
    LogError("prefs: saving " + file_.string() + " failed (" + error + ")");
    return false;
  }
  return true;
}

void Prefs::SaveInBackground() {
  if (!writer_) return;
  ReportBackgroundError();
  // The batch comes back empty, and rows the writer no longer needs come back through spareRows_
  // for Set to reuse.
  if (!pending_.empty()) writer_->Hand(std::move(pending_), spareRows_);
}

void Prefs::ReportBackgroundError() {
  const std::string error = writer_->TakeError();
  if (!error.empty())
    LogError("prefs: saving " + file_.string() + " failed (" + error +
             "); the changes are kept and written with the next save");
}

const std::filesystem::path& Prefs::file() const {
  return file_;
}

// Writes into the entries already there, and queues the change in a row of an earlier save when
// one is spare, so that changing a known key in steady play allocates nothing.
template <typename T>
void Prefs::Set(std::string_view key, T value) {
  // A key already in the batch is overwritten in place, so ten changes to one key still write one
  // row. A row without a value is a queued delete, which the new value replaces.
  if (const auto queued = pending_.rows.find(key); queued != pending_.rows.end()) {
    if (queued->second) {
      Assign(*queued->second, value);
    } else {
      queued->second.emplace(MakeValue(value));
    }
  } else if (!spareRows_.empty()) {
    auto row = std::move(spareRows_.back());
    spareRows_.pop_back();
    // An extracted node allows its key to be changed, which a node inside the map does not.
    row.key().assign(key);
    if (row.mapped()) {
      Assign(*row.mapped(), value);
    } else {
      row.mapped().emplace(MakeValue(value));
    }
    // Always inserts: the lookup above found no row with this key.
    pending_.rows.insert(std::move(row));
  } else {
    pending_.rows.emplace(std::string(key), MakeValue(value));
  }
  const auto found = values_.find(key);
  if (found != values_.end()) {
    Assign(found->second, value);
  } else {
    values_.emplace(std::string(key), MakeValue(value));
  }
}

}  // namespace engine
