/*
 * Holds the shipped English terms against the code that uses them, then checks what Localization
 * does when a term or a whole table is absent. The current table is state shared by the whole
 * process: TextTerms accessors read it through Localization, so each test here installs its table
 * under a ScopedTermTable that puts the former one back. The source scan works from the other
 * side, collecting key literals from the game's own files and looking each one up.
 */
#include "game/screens/text_terms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/content_locator.h"
#include "engine/log/log.h"
#include "game/screens/localization.h"

namespace game {
namespace {

using engine::LogLevel;

// The number of "{N}" placeholders, and whether any other brace is in the text.
int CountPlaceholders(const std::string& text, bool& strayBrace) {
  // Placeholders are counted first and then cut out, so any brace left over is a stray one. "Combo
  // x{0}" gives 1 and leaves "Combo x"; "{{0}}" also gives 1 but leaves "{}", which sets
  // strayBrace; "{x}" gives 0 and is stray as a whole.
  static const std::regex kPlaceholder(R"(\{[0-9]+\})");
  const int count = static_cast<int>(std::distance(
      std::sregex_iterator(text.begin(), text.end(), kPlaceholder), std::sregex_iterator()));
  const std::string rest = std::regex_replace(text, kPlaceholder, "");
  strayBrace = rest.find_first_of("{}") != std::string::npos;
  return count;
}

// Each test sees the shipped English table and leaves the previous state behind it.
class ShippedTerms : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so restore_ has already remembered the former
  // table when Load replaces the current one. Moving the load ahead of restore_ would make the
  // shipped table the one that gets restored.
  ShippedTerms() { EXPECT_TRUE(Localization::Load(engine::ContentLocator())); }

  ScopedTermTable restore_{TermTable()};
  const TermTable& table() const { return shipped_; }

 private:
  // A second reading of the same table, taken straight from the content and not through
  // Localization, so that accessor results can be compared with something independent. If loading
  // fails, the failure is recorded and an empty table stands in, so a missing result is never
  // dereferenced.
  TermTable shipped_ = [] {
    std::string error;
    auto table = TermTable::Load(engine::ContentLocator(), Localization::kEnglishAddress, error);
    EXPECT_TRUE(table) << error;
    return table ? *table : TermTable();
  }();
};

TEST_F(ShippedTerms, HoldsEveryKnownTermWithItsPlaceholders) {
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  for (const TextTerms::Entry& term : TextTerms::All()) {
    const std::string* text = table().Find(term.key);
    ASSERT_NE(text, nullptr) << term.key;
    EXPECT_FALSE(text->empty()) << term.key;
    bool strayBrace = false;
    // The count in the text must equal the one declared beside the accessor: a translation that
    // drops "{0}" would lose the value, and an extra placeholder would show up as raw braces.
    EXPECT_EQ(CountPlaceholders(*text, strayBrace), term.placeholders) << term.key << ": " << *text;
    EXPECT_FALSE(strayBrace) << term.key << ": " << *text;
  }
}

TEST_F(ShippedTerms, EveryTextIsShowableAsItStands) {
  for (const auto& [key, text] : table().terms()) {
    EXPECT_FALSE(text.empty()) << key;
    // Position 0 means the first character is neither a space nor a line break. A text made of
    // blanks alone gives npos and fails too.
    EXPECT_EQ(text.find_first_not_of(" \n"), 0u) << key << " starts with blank space";
    EXPECT_FALSE(text.back() == ' ' || text.back() == '\n') << key << " ends in blank space";
    // Script terms may carry placeholders, so only the other keys go on to the brace check.
    if (key.starts_with("Script/")) continue;
    // Labels and pages are shown as they are, never formatted.
    EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << key << ": " << text;
  }
}

TEST_F(ShippedTerms, AccessorsReadTheirOwnKeys) {
  engine::ScopedLogCapture log;
  std::set<std::string> texts;
  for (const TextTerms::Entry& term : TextTerms::All()) {
    ASSERT_NE(table().Find(term.key), nullptr) << term.key;
    EXPECT_EQ(term.text(), *table().Find(term.key)) << term.key;
    texts.insert(term.text());
  }
  // Distinct texts: no accessor reads a neighbour's key.
  EXPECT_EQ(texts.size(), TextTerms::All().size());
  // An accessor asking for a key the table lacks would get the key back and log a warning, so zero
  // warnings shows that every lookup hit.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// The samples pin exact texts at chosen positions, which catches swapped pages. The loop then
// shows that 1 to 29 have no gap, and the last two checks that nothing lies just outside that
// range.
TEST_F(ShippedTerms, HoldsTheTwentyNineKnowledgePagesInOrder) {
  struct Page {
    int piece;
    const char* des;
  };
  const Page samples[] = {
      {1, "Available in Brazil\n2REAIS\nREPUBLICA FEDERATIVA DO BRASIL"},
      {7, "Available in Brazil\n200REAIS\nREPUBLICA FEDERATIVA DO BRASIL"},
      {11, "Available in Indonesia\n20000\nBANK INDONESIA SERIBU RUPIAH"},
      {12, "Available in Indonesia\n10000\nBANK INDONESIA SERIBU RUPIAH"},
      {15, "Available in Russia\n50"},
      {21, "Available in Russia\n10"},
      {29, "Available in the United States\n100USD\nONE HUNDRED DOLLARS"},
  };
  for (const Page& page : samples) {
    const std::string key = "Knowledge/Piece_" + std::to_string(page.piece);
    ASSERT_NE(table().Find(key), nullptr) << key;
    EXPECT_EQ(*table().Find(key), page.des) << key;
  }
  for (int piece = 1; piece <= 29; ++piece) {
    const std::string key = "Knowledge/Piece_" + std::to_string(piece);
    ASSERT_NE(table().Find(key), nullptr) << key;
    EXPECT_TRUE(table().Find(key)->starts_with("Available in ")) << key;
  }
  EXPECT_EQ(table().Find("Knowledge/Piece_30"), nullptr);
  EXPECT_EQ(table().Find("Knowledge/Piece_0"), nullptr);
}

// Every term key written in the game's sources must be in the shipped table, so a screen that
// names a label or a term nobody translated fails here instead of showing its key.
TEST_F(ShippedTerms, HoldsEveryKeyTheSourcesName) {
  // Expects the game and app folders beside the content folder. parent_path would merely strip a
  // trailing slash, so the macro's path has to end in the folder's name.
  const std::filesystem::path root = std::filesystem::path(MATCHVAULT_CONTENT_DIR).parent_path();
  // The pattern itself contains a parenthesis followed by a quote, which would end a plain raw
  // string early; hence the "re" delimiter. Group 1 is the key without its quotes. A literal that
  // is just a prefix, such as "Knowledge/Piece_", matches as well and is looked up as it stands.
  static const std::regex kKeyLiteral(R"re("((?:Script|Screen|Knowledge)/[^"\\]+)")re");
  std::set<std::string> named;
  for (const char* folder : {"game", "app"}) {
    if (!std::filesystem::exists(root / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const auto extension = entry.path().extension();
      if (extension != ".cpp" && extension != ".h") continue;
      std::ifstream file(entry.path());
      std::stringstream text;
      text << file.rdbuf();
      // The regex iterators point into this string, so it needs a name and must outlive the loop.
      const std::string source = text.str();
      for (auto match = std::sregex_iterator(source.begin(), source.end(), kKeyLiteral);
           match != std::sregex_iterator(); ++match) {
        named.insert((*match)[1].str());
        EXPECT_NE(table().Find((*match)[1].str()), nullptr)
            << entry.path() << " names \"" << (*match)[1].str() << "\"";
      }
    }
  }
  // The accessors themselves are among the sources read.
  for (const TextTerms::Entry& term : TextTerms::All())
    EXPECT_TRUE(named.contains(std::string(term.key))) << term.key;
}

TEST(Localization, AMissingTermShowsItsKeyAndLogsOnce) {
  ScopedTermTable terms(TermTable("Test", {{"Script/Toast/LoadAdFail", "No video"}}));
  engine::ScopedLogCapture log;

  EXPECT_EQ(TextTerms::Toast::LoadAdFail(), "No video");
  const std::string& first = TextTerms::Combo();
  EXPECT_EQ(first, "Script/Combo");
  EXPECT_EQ(TextTerms::Combo(), "Script/Combo");
  // The same address both times: the fallback text is kept, not built per call, so a caller may
  // hold the reference across a repeated lookup.
  EXPECT_EQ(&TextTerms::Combo(), &first);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Script/Combo\""));

  // Each missing key is reported on its own.
  EXPECT_EQ(Localization::GetTranslation("Screen/Nope/Title"), "Screen/Nope/Title");
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Screen/Nope/Title\""));

  // A new table may lack other terms; what it lacks is reported again.
  Localization::Use(TermTable("Other", {{"Script/Toast/LoadAdFail", "Kein Video"}}));
  EXPECT_EQ(TextTerms::Toast::LoadAdFail(), "Kein Video");
  EXPECT_EQ(TextTerms::Combo(), "Script/Combo");
  // The third warning is for Script/Combo under the new table. Script/Toast/LoadAdFail is present
  // in both tables and adds none.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A failed load does not leave the former table in use: "x{0}" is gone and the key shows instead.
// The failure is logged once as an error, and the two missing keys then add one warning each.
TEST(Localization, ATableThatCannotBeReadShowsEveryKey) {
  ScopedTermTable terms(TermTable("Test", {{"Script/Combo", "x{0}"}}));
  engine::ScopedLogCapture log;

  EXPECT_FALSE(Localization::Load(engine::ContentLocator(), "NoSuchTerms"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchTerms"));
  EXPECT_EQ(TextTerms::Combo(), "Script/Combo");
  EXPECT_EQ(TextTerms::Toast::LoadAdFail(), "Script/Toast/LoadAdFail");
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(Localization, AScopedTableRestoresTheOneBefore) {
  ScopedTermTable outer(TermTable("Outer", {{"Script/Combo", "outer {0}"}}));
  {
    ScopedTermTable inner(TermTable("Inner", {{"Script/Combo", "inner {0}"}}));
    EXPECT_EQ(TextTerms::Combo(), "inner {0}");
    EXPECT_EQ(Localization::CurrentLanguage(), "Inner");
  }
  // Leaving the block destroys inner, which brings back both the terms and the language name of
  // outer.
  EXPECT_EQ(TextTerms::Combo(), "outer {0}");
  EXPECT_EQ(Localization::CurrentLanguage(), "Outer");
}

}  // namespace
}  // namespace game
