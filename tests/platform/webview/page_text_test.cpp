/*
 * Feeds small HTML texts, some of them broken, to ReadPageText and compares the title and readable
 * text it returns.
 */
#include "platform/webview/page_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PageTextTest, TakesTheTitleAndTheReadableBodyText) {
  struct Case {
    const char* html;
    const char* title;
    const char* text;
  };
  // Block elements and line breaks start a new line, and runs of whitespace become one space.
  // Styles, scripts and comments are left out. An entity that is unknown or lacks its semicolon
  // stays as written. A title or tag cut off by the end of the input does not lose the text before
  // it.
  const Case cases[] = {
      {"<html><head><title>Spin &amp; Win</title><style>p{color:red}</style></head>"
       "<body><h1>Lucky  wheel</h1><p>Tap to\n   spin.</p><script>var a = '<p>x</p>';</script>"
       "<p>Win&nbsp;&quot;cash&quot; &lt;now&gt;</p></body></html>",
       "Spin & Win", "Lucky wheel\nTap to spin.\nWin \"cash\" <now>"},
      {"<p>one<br>two</p><!-- <p>hidden</p> --><ul><li>a</li><li>b</li></ul>", "",
       "one\ntwo\na\nb"},
      {"plain text, no tags &unknown; &amp", "", "plain text, no tags &unknown; &amp"},
      {"<title>Cut off", "Cut off", ""},
      {"<p>unclosed <b", "", "unclosed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    const PageText page = ReadPageText(c.html);
    EXPECT_EQ(page.title, c.title);
    EXPECT_EQ(page.text, c.text);
  }
}

}  // namespace
}  // namespace platform
