#include "sdk/core/text_encoding.h"

#include <cstdint>

namespace VOQ {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

void PutUnit(std::string& out, uint32_t unit) {
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>(unit >> 8));
}

void PutUtf16(std::string& out, uint32_t cp) {
  if (cp < 0x10000) {
    PutUnit(out, cp);
    return;
  }
  cp -= 0x10000;
  PutUnit(out, 0xD800 | (cp >> 10));
  PutUnit(out, 0xDC00 | (cp & 0x3FF));
}

void PutUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Reads one code point at `i` and moves past it; a malformed sequence reads as U+FFFD and moves
// one byte on.
uint32_t NextUtf8(std::string_view utf8, size_t& i) {
  const auto lead = static_cast<unsigned char>(utf8[i]);
  size_t extra = 0;
  uint32_t cp = 0;
  uint32_t minimum = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  if (utf8.size() - i <= extra) {
    ++i;
    return kReplacement;
  }
  for (size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(utf8[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += extra + 1;
  return cp;
}

}  // namespace

std::string Utf8ToUtf16Le(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() * 2);
  for (size_t i = 0; i < utf8.size();) PutUtf16(out, NextUtf8(utf8, i));
  return out;
}

std::string Utf16LeToUtf8(std::string_view utf16le) {
  const size_t units = utf16le.size() / 2;
  auto unit_at = [&](size_t u) {
    return static_cast<uint32_t>(static_cast<unsigned char>(utf16le[2 * u])) |
           static_cast<uint32_t>(static_cast<unsigned char>(utf16le[2 * u + 1])) << 8;
  };
  std::string out;
  out.reserve(utf16le.size());
  for (size_t u = 0; u < units; ++u) {
    const uint32_t unit = unit_at(u);
    if (unit >= 0xD800 && unit <= 0xDBFF && u + 1 < units) {
      const uint32_t low = unit_at(u + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        PutUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++u;
        continue;
      }
    }
    PutUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
  }
  if (utf16le.size() % 2 != 0) PutUtf8(out, kReplacement);
  return out;
}

}  // namespace VOQ
