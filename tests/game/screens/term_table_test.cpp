/*
 * Turns JSON term documents into lookup tables, first from text in memory and then through a
 * catalog that maps addresses to files. Parse and Load both yield a result that tests false on
 * failure and explain the failure in a string the caller owns, so the refusal tests check what the
 * message says as well as that there is one. The load tests run on a small content folder that
 * their fixture writes before each test.
 */
#include "game/screens/term_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/content_locator.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

TEST(TermTable, ParsesLanguageAndTerms) {
  std::string error;
  const auto table = TermTable::Parse(R"({
    "language": "English",
    "terms": {"Script/Combo": "Combo x{0}", "Knowledge/Piece_1": "line one\nline two"}
  })",
                                      error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->language(), "English");
  EXPECT_EQ(table->size(), 2u);
  ASSERT_NE(table->Find("Script/Combo"), nullptr);
  EXPECT_EQ(*table->Find("Script/Combo"), "Combo x{0}");
  // In the raw literal above, \n is two characters, a JSON escape. Only the parser turns it into
  // the real line break expected here.
  EXPECT_EQ(*table->Find("Knowledge/Piece_1"), "line one\nline two");
  // Keys match by exact case, and an unknown key answers null, not an empty text.
  EXPECT_EQ(table->Find("Script/combo"), nullptr);
  EXPECT_EQ(table->Find(""), nullptr);
}

// The error is a fragment the message must contain, so the rest of the wording can change without
// breaking the cases.
struct BadDocument {
  const char* text;
  const char* error;
};

TEST(TermTable, RefusesMalformedDocumentsSayingWhy) {
  const BadDocument cases[] = {
      {R"({"language": "English", "terms": {)", "line 1"},
      {R"(["English"])", "must be a JSON object"},
      {R"({"terms": {}})", "\"language\""},
      {R"({"language": "", "terms": {}})", "\"language\""},
      {R"({"language": 1, "terms": {}})", "\"language\""},
      {R"({"language": "English"})", "\"terms\""},
      {R"({"language": "English", "terms": ["a"]})", "\"terms\""},
      {R"({"language": "English", "terms": {"Script/Combo": 3}})", "\"Script/Combo\""},
      {R"({"language": "English", "terms": {"A": {"text": "x"}}})", "\"A\""},
      {R"({"language": "English", "terms": {"": "x"}})", "not be empty"},
      {R"({"language": "English", "term": {}})", "unknown key \"term\""},
  };
  for (const BadDocument& c : cases) {
    std::string error;
    EXPECT_FALSE(TermTable::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
  }
}

class TermTableLoad : public ::testing::Test {
 protected:
  TermTableLoad() {
    std::filesystem::create_directories(root_ / "terms");
    Write("catalog.json",
          R"({"Good": "terms/good.json", "Bad": "terms/bad.json", "Gone": "terms/gone.json"})");
    Write("terms/good.json", R"({"language": "Test", "terms": {"K": "V"}})");
    Write("terms/bad.json", R"({"language": "Test", "terms": {"K": 1}})");
  }

  void Write(const std::string& path, const std::string& text) {
    std::ofstream(root_ / path) << text;
  }

  // folder_ must stay declared before root_, which reads its path. Both are ready before the
  // constructor body writes the files through root_.
  const test_support::TempFolder folder_{"term-table-load"};
  const std::filesystem::path root_ = folder_.path();
};

TEST_F(TermTableLoad, ReadsAnAddressAndNamesItWhenItFails) {
  const engine::ContentLocator locator(engine::ContentRoots{{}, root_});
  std::string error;
  const auto good = TermTable::Load(locator, "Good", error);
  ASSERT_TRUE(good) << error;
  EXPECT_EQ(*good->Find("K"), "V");

  EXPECT_FALSE(TermTable::Load(locator, "Bad", error));
  EXPECT_NE(error.find("\"Bad\""), std::string::npos) << error;
  EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find("\"K\""), std::string::npos) << error;

  // "Gone" is in the catalog but its file was never written, while "Nowhere" below has no catalog
  // entry at all; the two fail at different steps.
  EXPECT_FALSE(TermTable::Load(locator, "Gone", error));
  EXPECT_NE(error.find("Gone"), std::string::npos) << error;

  EXPECT_FALSE(TermTable::Load(locator, "Nowhere", error));
  EXPECT_NE(error.find("not in the catalog"), std::string::npos) << error;
}

}  // namespace
}  // namespace game
