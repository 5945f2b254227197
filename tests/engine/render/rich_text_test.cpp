/*
 * Checks ParseRichText by turning its runs into short strings and comparing them with a table of
 * expected ones. Describe does the conversion with a base size of 30 and white as the base colour,
 * so a failing row shows at once which text, size or colour changed. Two further tests call the
 * parser directly, because they look at things the strings would hide: what happens when more tags
 * are open than it accepts, and whether an output vector can be used again.
 */
#include "engine/render/rich_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace engine {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

// Runs written compactly: text as "'text'@size", icons as "[N]@size", a colour other than
// white as "#rrggbb" (or "#rrggbbaa" when not opaque) after the size.
std::string Describe(std::string_view source) {
  std::vector<TextRun> runs;
  ParseRichText(source, 30, kWhite, runs);
  std::ostringstream out;
  for (const TextRun& run : runs) {
    if (out.tellp() > 0) out << " ";
    if (run.kind == TextRun::Kind::Icon)
      out << "[" << run.icon << "]";
    else
      out << "'" << run.text << "'";
    out << "@" << run.size;
    // White is left out, so a row names a colour just where a tag changed it.
    if (!(run.color == kWhite)) {
      char hex[16];
      // Adding a half before the cast rounds to nearest: for an alpha of 80 hex, a product a hair
      // under 128 would otherwise be cut to 127 and print as 7f.
      const auto byte = [](float c) { return static_cast<int>(c * 255 + 0.5f); };
      if (run.color.a < 1)
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x", byte(run.color.r), byte(run.color.g),
                      byte(run.color.b), byte(run.color.a));
      else
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", byte(run.color.r), byte(run.color.g),
                      byte(run.color.b));
      out << hex;
    }
  }
  return out.str();
}

TEST(RichTextTest, ParsesTagsAndKeepsBadOnesAsText) {
  struct Case {
    const char* source;
    const char* runs;
  } cases[] = {
      {"", ""},
      {"plain", "'plain'@30"},
      {"<sprite=0>12.50", "[0]@30 '12.50'@30"},  // the cash amount with its currency icon
      {"a<sprite=3>b", "'a'@30 [3]@30 'b'@30"},
      {"<SPRITE=1>", "[1]@30"},  // names in any case
      {"x<size=40>big</size>y", "'x'@30 'big'@40 'y'@30"},
      {"<size=50><size=20>s</size>m</size>", "'s'@20 'm'@50"},
      {"<size=12.5>h", "'h'@12.5"},
      {"<color=#FF8000>hot</color>cold", "'hot'@30#ff8000 'cold'@30"},
      {"<color=#00ff0080>see</color>", "'see'@30#00ff0080"},
      {"<size=60><color=#102030><sprite=2></color></size>", "[2]@60#102030"},
      // Bad or unknown tags stay text.
      {"<b>bold</b>", "'<b>bold</b>'@30"},
      {"<sprite=-1>", "'<sprite=-1>'@30"},
      {"<sprite=x>", "'<sprite=x>'@30"},
      {"<sprite=99999999999>", "'<sprite=99999999999>'@30"},
      {"<sprite>", "'<sprite>'@30"},
      {"<sprite=1 >", "'<sprite=1 >'@30"},
      {"<size=0>a", "'<size=0>a'@30"},
      {"<size=-5>a", "'<size=-5>a'@30"},
      {"<size=100000>a", "'<size=100000>a'@30"},
      {"<size=>a", "'<size=>a'@30"},
      {"<color=#12345>a", "'<color=#12345>a'@30"},
      {"<color=#GGHHII>a", "'<color=#GGHHII>a'@30"},
      {"<color=red>a", "'<color=red>a'@30"},
      {"</color>a</size>", "'</color>a</size>'@30"},  // nothing open
      {"a < b", "'a < b'@30"},
      {"1 <2 <sprite=0>", "'1 <2 '@30 [0]@30"},
      {"<sprite=0", "'<sprite=0'@30"},
      {"<<sprite=4>>", "'<'@30 [4]@30 '>'@30"},
      {"<>", "'<>'@30"},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(c.source), c.runs) << c.source;
}

TEST(RichTextTest, DeepNestingPastTheLimitStaysText) {
  std::string deep;
  // Forty tags open and none closes. Those the parser accepts set size 10; the rest must come out
  // as literal text in the same run as the final z, which the checks on the last run confirm
  // together.
  for (int i = 0; i < 40; ++i) deep += "<size=10>";
  deep += "z";
  std::vector<TextRun> runs;
  ParseRichText(deep, 30, kWhite, runs);
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.back().text.back(), 'z');
  EXPECT_EQ(runs.back().size, 10);
  EXPECT_NE(runs.back().text.find("<size=10>"), std::string_view::npos);
}

TEST(RichTextTest, ReusesTheOutputVector) {
  std::vector<TextRun> runs;
  ParseRichText("a<sprite=1>b", 30, kWhite, runs);
  // The first call leaves three runs, so a parser that appended would give four here instead of
  // one.
  ParseRichText("c", 30, kWhite, runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "c");
}

}  // namespace
}  // namespace engine
