/*
 * Keeps one shared state, the term table and the keys it lacked, behind static lookups. Lookups go
 * through Table, which loads the default table if none is set.
 */
#include "game/screens/localization.h"

#include <utility>

#include "engine/assets/content_locator.h"
#include "engine/log/log.h"

namespace game {

Localization::State& Localization::Current() {
  static State state;
  return state;
}

bool Localization::Load(const engine::ContentLocator& locator, std::string_view address) {
  std::string error;
  std::optional<TermTable> table = TermTable::Load(locator, address, error);
  if (!table) {
    engine::LogError("localization: " + error + "; every term shows its key");
    // The empty table counts as set, so a failed load is not tried again at every lookup.
    Use(TermTable());
    return false;
  }
  Use(std::move(*table));
  return true;
}

void Localization::Use(TermTable table) {
  State& state = Current();
  state.table = std::move(table);
  // The new table may hold these keys, and one it lacks should be logged again.
  state.missing.clear();
}

const TermTable& Localization::Table() {
  State& state = Current();
  if (!state.table) Load(engine::ContentLocator());
  return *state.table;
}

const std::string& Localization::GetTranslation(std::string_view key) {
  if (const std::string* text = Table().Find(key)) return *text;
  State& state = Current();
  const auto known = state.missing.find(key);
  if (known != state.missing.end()) return *known;
  engine::LogWarning("localization: term \"" + std::string(key) +
                     "\" is not in the table; showing the key");
  // Returns the stored key, as the caller's view may not outlive the call; set elements stay put
  // when others are added.
  return *state.missing.emplace(key).first;
}

const std::string& Localization::CurrentLanguage() {
  return Table().language();
}

ScopedTermTable::ScopedTermTable(TermTable table)
    : previous_(std::exchange(Localization::Current(), Localization::State{})) {
  Localization::Use(std::move(table));
}

ScopedTermTable::~ScopedTermTable() {
  Localization::Current() = std::move(previous_);
}

}  // namespace game
