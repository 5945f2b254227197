/*
 * Cuts tagged text into styled runs in one pass from left to right. A recognised tag first ends
 * the run of text before it, then adds an icon or pushes or pops one of two independent stacks,
 * size and color, whose tops style the next run. A rejected tag changes no style and stays in the
 * surrounding text. Runs view into the source, so its characters must outlive them.
 */
#include "engine/render/rich_text.h"

#include <cctype>
#include <charconv>

namespace engine {
namespace {

constexpr float kMaxSize = 512;
// Entries in a style stack, the caller's style included, so 31 tags of one kind can be open at
// once; a deeper opening tag stays text.
constexpr int kMaxNesting = 32;

bool NameIs(std::string_view text, std::string_view lowerName) {
  if (text.size() != lowerName.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != lowerName[i]) return false;
  return true;
}

bool ParseIndex(std::string_view text, int& value) {
  if (text.empty()) return false;
  // The whole text must be the number: "3x" stops early, "-1" fails the range test and a value too
  // large for int sets `ec`.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

bool ParseSize(std::string_view text, float& value) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "nan" and "inf"; these comparisons turn both away.
  return ec == std::errc() && end == text.data() + text.size() && value > 0 && value <= kMaxSize;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseColor(std::string_view text, Color& color) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float channels[4] = {0, 0, 0, 1};
  // Pairs start at 1, 3, 5 and, with alpha, 7: "#FF8000" gives 1, about 0.502 and 0, and alpha
  // keeps its 1.
  for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// The style stacks of an open parse; fixed size, so parsing does not allocate.
struct Styles {
  float sizes[kMaxNesting];
  // Index of the style in force; entry 0 is the caller's and is never popped.
  int sizeDepth = 0;
  Color colors[kMaxNesting];
  int colorDepth = 0;
};

}  // namespace

// With size 10, "a<size=20>b</size>c" gives "a" at 10, "b" at 20 and "c" at 10.
void ParseRichText(std::string_view source, float size, Color color, std::vector<TextRun>& out) {
  out.clear();
  Styles styles;
  styles.sizes[0] = size;
  styles.colors[0] = color;
  auto current = [&](TextRun::Kind kind, std::string_view text) {
    TextRun run;
    run.kind = kind;
    run.text = text;
    run.size = styles.sizes[styles.sizeDepth];
    run.color = styles.colors[styles.colorDepth];
    return run;
  };

  size_t textStart = 0;
  size_t pos = 0;
  while ((pos = source.find('<', pos)) != std::string_view::npos) {
    const size_t close = source.find('>', pos + 1);
    if (close == std::string_view::npos) break;  // never closed: the rest is text
    const std::string_view tag = source.substr(pos + 1, close - pos - 1);
    if (tag.find('<') != std::string_view::npos) {  // "<a <size=3>": the first "<" is text
      // Here `tag` is "a <size=3" with its "<" at 2, so `pos` goes from 0 to 3, where the inner
      // tag starts; `textStart` stays, keeping "<a " as text.
      pos = pos + 1 + tag.find('<');
      continue;
    }
    const size_t eq = tag.find('=');
    const std::string_view name = tag.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? "" : tag.substr(eq + 1);
    const bool hasValue = eq != std::string_view::npos;

    enum class Action { None, Icon, PushSize, PushColor, PopSize, PopColor };
    Action action = Action::None;
    int index = 0;
    float newSize = 0;
    Color newColor;
    if (hasValue && NameIs(name, "sprite")) {
      if (ParseIndex(value, index)) action = Action::Icon;
    } else if (hasValue && NameIs(name, "size")) {
      if (ParseSize(value, newSize) && styles.sizeDepth + 1 < kMaxNesting)
        action = Action::PushSize;
    } else if (hasValue && NameIs(name, "color")) {
      if (ParseColor(value, newColor) && styles.colorDepth + 1 < kMaxNesting)
        action = Action::PushColor;
    } else if (!hasValue && NameIs(name, "/size") && styles.sizeDepth > 0) {
      action = Action::PopSize;
    } else if (!hasValue && NameIs(name, "/color") && styles.colorDepth > 0) {
      action = Action::PopColor;
    }
    if (action == Action::None) {
      // Step past the "<" alone; `textStart` stays put, so the tag's characters join the next text
      // run.
      ++pos;
      continue;
    }
    // The text before the tag keeps the style it was written in.
    if (pos > textStart)
      out.push_back(current(TextRun::Kind::Text, source.substr(textStart, pos - textStart)));
    switch (action) {
      case Action::Icon:
        out.push_back(current(TextRun::Kind::Icon, source.substr(pos, close - pos + 1)));
        out.back().icon = index;
        break;
      case Action::PushSize:
        styles.sizes[++styles.sizeDepth] = newSize;
        break;
      case Action::PushColor:
        styles.colors[++styles.colorDepth] = newColor;
        break;
      case Action::PopSize:
        --styles.sizeDepth;
        break;
      case Action::PopColor:
        --styles.colorDepth;
        break;
      case Action::None:
        break;
    }
    textStart = pos = close + 1;
  }
  if (textStart < source.size())
    out.push_back(current(TextRun::Kind::Text, source.substr(textStart)));
}

}  // namespace engine
