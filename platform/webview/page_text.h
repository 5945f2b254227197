#pragma once

#include <string>
#include <string_view>

namespace platform {

// What the web-ad view shows of an HTML page: its <title> and the readable text of its body,
// without markup, scripts or styles, with the common character references decoded, runs of
// white space as one space and block ends (paragraphs, headings, line breaks, list items) as
// line breaks.
struct PageText {
  std::string title;
  std::string text;
};

PageText ReadPageText(std::string_view html);

}  // namespace platform
