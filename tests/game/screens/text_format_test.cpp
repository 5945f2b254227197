#include "game/screens/text_format.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

struct FormatCase {
  const char* format;
  std::string expected;
};

TEST(FormatText, FillsPlaceholdersAndKeepsWhatItCannotFill) {
  const FormatCase cases[] = {
      {"Combo x{0}", "Combo x7"},
      {"{0}/{1}", "7/20"},
      {"{1} before {0}", "20 before 7"},
      {"{0}{0}", "77"},
      {"no placeholders", "no placeholders"},
      {"", ""},
      // Doubled braces are literal braces, never placeholders.
      {"{{0}} is {0}", "{0} is 7"},
      // Nothing to put there: the placeholder stays, so the text still shows.
      {"{2} left", "{2} left"},
      {"{0", "{0"},
      {"{}", "{}"},
      {"{x}", "{x}"},
      {"{0:F2}", "{0:F2}"},
      {"{-1}", "{-1}"},
      {"lone } and {", "lone } and {"},
      {"{99999999999999999999}", "{99999999999999999999}"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatText(c.format, {"7", "20"}), c.expected) << c.format;
  }
}

TEST(FormatText, ArgumentsAreNotFormatsThemselves) {
  EXPECT_EQ(FormatText("Account: {0}", {"{1}{{x}}"}), "Account: {1}{{x}}");
  EXPECT_EQ(FormatText("{0}", {}), "{0}");
}

}  // namespace
}  // namespace game
