/*
 * Turns HTML into a title and readable text in one pass, without building a tree. ReadPageText
 * cuts the input into text runs and tags: runs are decoded and added to one of two builders, while
 * tags only switch where text goes or ask for a line break. The builders hold white space and
 * breaks back until more text follows, so neither result starts or ends with them.
 */
#include "platform/webview/page_text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {
namespace {

// Bytes go to tolower as unsigned char, because a negative value other than EOF is undefined
// there.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The tag's name, lower-cased, with a leading "/" for an end tag: "<P class=x>" gives "p".
std::string TagName(std::string_view tag) {
  size_t start = 0;
  std::string name;
  if (start < tag.size() && tag[start] == '/') {
    name = "/";
    ++start;
  }
  size_t end = start;
  while (end < tag.size() && std::isalnum(static_cast<unsigned char>(tag[end]))) ++end;
  return name + Lower(tag.substr(start, end - start));
}

bool EndsBlock(const std::string& name) {
  // TagName stops at the first character that is no letter or digit, so "br" also matches "<br/>".
  // The opening "p" is listed too, which separates paragraphs written without end tags.
  static constexpr std::array<std::string_view, 12> kBlocks = {
      "br", "/p", "/div", "/h1", "/h2", "/h3", "/h4", "/li", "/tr", "/section", "/header", "p"};
  return std::find(kBlocks.begin(), kBlocks.end(), name) != kBlocks.end();
}

struct Reference {
  std::string_view name;
  std::string_view text;
};
constexpr std::array<Reference, 7> kReferences = {{{"amp", "&"},
                                                   {"lt", "<"},
                                                   {"gt", ">"},
                                                   {"quot", "\""},
                                                   {"apos", "'"},
                                                   {"#39", "'"},
                                                   {"nbsp", " "}}};

// Collects text, folding white space and keeping line breaks between blocks.
class TextBuilder {
 public:
  void Add(std::string_view piece) {
    for (const char c : piece) {
      if (std::isspace(static_cast<unsigned char>(c))) {
        // White space before the first text is dropped, as nothing is pending while the output is
        // empty.
        pendingSpace_ = !out_.empty();
      } else {
        Flush();
        out_ += c;
      }
    }
  }
  void Break() {
    if (!out_.empty()) pendingBreak_ = true;
  }
  std::string Take() { return std::move(out_); }

 private:
  void Flush() {
    // A break wins over a space: "a </p> b" gives "a" and "b" on two lines, with no space around
    // the break.
    if (pendingBreak_) {
      out_ += '\n';
    } else if (pendingSpace_) {
      out_ += ' ';
    }
    pendingBreak_ = pendingSpace_ = false;
  }

  std::string out_;
  bool pendingSpace_ = false;
  bool pendingBreak_ = false;
};

// Text with its character references decoded; an unknown reference stays as written.
std::string Decode(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) break;
    out.append(text.substr(i, amp - i));
    const size_t semicolon = text.find(';', amp);
    const Reference* found = nullptr;
    if (semicolon != std::string_view::npos) {
      const std::string_view name = text.substr(amp + 1, semicolon - amp - 1);
      for (const Reference& reference : kReferences)
        if (reference.name == name) found = &reference;
    }
    if (found) {
      out.append(found->text);
      // Decoding goes on behind the semicolon, so a result is not decoded twice: "&amp;lt;" gives
      // "&lt;".
      i = semicolon + 1;
    } else {
      // Only the ampersand is passed over and the text behind it is scanned again: "&x &lt;" gives
      // "&x <".
      out += '&';
      i = amp + 1;
    }
  }
  out.append(text.substr(i));
  return out;
}

}  // namespace

PageText ReadPageText(std::string_view html) {
  PageText page;
  TextBuilder body;
  TextBuilder title;
  std::string skipping;  // the element whose content is not text (script, style), until its end
  bool inTitle = false;
  size_t i = 0;
  while (i < html.size()) {
    const size_t open = html.find('<', i);
    const std::string_view run = html.substr(i, open == std::string_view::npos ? open : open - i);
    if (skipping.empty()) (inTitle ? title : body).Add(Decode(run));
    if (open == std::string_view::npos) break;
    if (html.substr(open, 4) == "<!--") {
      // A comment may contain ">", so only "-->" ends it; without one the rest of the page is
      // dropped.
      const size_t close = html.find("-->", open + 4);
      i = close == std::string_view::npos ? html.size() : close + 3;
      continue;
    }
    const size_t close = html.find('>', open);
    // A tag that is never closed ends the reading; the text collected so far is kept.
    if (close == std::string_view::npos) break;
    const std::string name = TagName(html.substr(open + 1, close - open - 1));
    i = close + 1;
    if (!skipping.empty()) {
      // While skipping, only the matching end tag counts: inside a script, "<title>" or "</style>"
      // changes nothing.
      if (name == "/" + skipping) skipping.clear();
      continue;
    }
    if (name == "script" || name == "style") {
      skipping = name;
    } else if (name == "title") {
      inTitle = true;
    } else if (name == "/title") {
      inTitle = false;
    } else if (EndsBlock(name)) {
      body.Break();
    }
  }
  page.title = title.Take();
  page.text = body.Take();
  return page;
}

}  // namespace platform
