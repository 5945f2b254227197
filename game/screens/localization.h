#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "game/screens/term_table.h"

namespace engine {
class ContentLocator;
}

namespace game {

// The current language's term lookup. Texts come back as stored: English reads left to right,
// so no right-to-left reordering or line breaking applies, and no parameters are substituted
// (callers format "{0}" themselves, see FormatText).
//
// Main thread only. Until a table is loaded or set, the first lookup reads the English table
// from the build's content.
class Localization {
 public:
  static constexpr std::string_view kEnglishAddress = "TermsEnglish";

  // Makes the table at `address` the current language. When it cannot be read, logs the error
  // and puts an empty table in place, so every term shows its key; answers whether it loaded.
  static bool Load(const engine::ContentLocator& locator,
                   std::string_view address = kEnglishAddress);
  static void Use(TermTable table);

  // The current language's text of `key`. A term the table lacks shows its key, and is logged
  // as a warning the first time it is asked for. The reference stays valid until the language
  // changes.
  static const std::string& GetTranslation(std::string_view key);

  // The current language's name ("English").
  static const std::string& CurrentLanguage();

 private:
  friend class ScopedTermTable;

  struct State {
    std::optional<TermTable> table;
    // Keys asked for and not found: each is logged once, and its text is the stored key.
    std::set<std::string, std::less<>> missing;
  };
  static State& Current();
  static const TermTable& Table();
};

// Puts a table in place while it lives and restores the previous state after, so tests can
// look up terms of their own without disturbing others.
class ScopedTermTable {
 public:
  explicit ScopedTermTable(TermTable table);
  ~ScopedTermTable();
  ScopedTermTable(const ScopedTermTable&) = delete;
  ScopedTermTable& operator=(const ScopedTermTable&) = delete;

 private:
  Localization::State previous_;
};

}  // namespace game
