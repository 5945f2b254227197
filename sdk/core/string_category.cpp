/*
 * Gathers text helpers for packing strings as gzip and Base64, hashing, checking formats,
 * searching and splitting number lists. Compress and Decompress mirror each other and must be
 * given the same useUTF8. Bad input is reported in two ways: the decoding and splitting methods
 * throw, while the checking methods answer false. No state is shared between calls apart from the
 * compiled e-mail pattern.
 */
#include "sdk/core/string_category.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <regex>
#include <stdexcept>
#include <string>

#include "sdk/core/base64.h"
#include "sdk/core/gzip.h"
#include "sdk/core/md5.h"
#include "sdk/core/text_encoding.h"

namespace VOQ {
namespace {

bool IsSpace(char ch) {
  // The cast matters: std::isspace is undefined for a negative char, which a byte above 0x7F can
  // be.
  return std::isspace(static_cast<unsigned char>(ch)) != 0;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

char Lower(char ch) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

// Parses one whole part as a number: surrounding white space and a leading "+" are allowed, as
// the platform's number parsing allows them.
template <typename T>
T ParseNumber(std::string_view part) {
  std::string_view text = Trim(part);
  // std::from_chars does not take a leading "+", so it is removed first: " +42 " becomes "42". A
  // lone "+" leaves nothing and throws.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) throw std::invalid_argument("empty number in list");
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range)
    throw std::out_of_range("number out of range: " + std::string(part));
  // Parsing may stop early: "4x" yields 4 with `end` at the x, and is refused rather than cut
  // short.
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("not a number: " + std::string(part));
  return value;
}

template <typename T>
std::vector<T> Split(std::string_view text, char separator) {
  std::vector<T> values;
  for (;;) {
    const size_t at = text.find(separator);
    // When no separator is left, `at` is npos and substr takes the rest. Empty parts are not
    // skipped: "1,2," split at commas ends in an empty part and throws, as does an empty text.
    values.push_back(ParseNumber<T>(text.substr(0, at)));
    if (at == std::string_view::npos) return values;
    text.remove_prefix(at + 1);
  }
}

std::string DecodeBase64OrThrow(std::string_view s) {
  std::optional<std::string> bytes = Base64Decode(s);
  if (!bytes) throw std::invalid_argument("the input is not a valid Base64 text");
  return *std::move(bytes);
}

}  // namespace

std::string StringCategory::Compress(std::string_view s, bool useUTF8) {
  const std::string bytes = useUTF8 ? std::string(s) : Utf8ToUtf16Le(s);
  return Base64Encode(GzipCompress(bytes));
}

std::string StringCategory::Decompress(std::string_view s, bool useUTF8, size_t maxBytes) {
  std::optional<std::string> bytes = GzipDecompress(DecodeBase64OrThrow(s), maxBytes);
  if (!bytes) throw std::invalid_argument("the input is not a complete gzip stream");
  return useUTF8 ? *std::move(bytes) : Utf16LeToUtf8(*bytes);
}

std::string StringCategory::MD5(std::string_view source) {
  // Empty input gives an empty string, not the digest of zero bytes.
  return source.empty() ? std::string() : Md5Hex(source);
}

bool StringCategory::IsBase64String(std::string_view s) {
  s = Trim(s);
  if (s.empty() || s.size() % 4 != 0) return false;
  // Equivalent to ^[A-Za-z0-9+/]*={0,2}$, checked by a scan so that long bodies cannot exhaust
  // the stack of a backtracking matcher.
  size_t padding = 0;
  while (padding < 3 && s[s.size() - 1 - padding] == kPadding) ++padding;
  // At least four characters are present here, so counting up to three stays in range. "A===" has
  // three and is refused.
  if (padding > 2) return false;
  return std::all_of(s.begin(), s.end() - static_cast<std::ptrdiff_t>(padding), [](char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '+' || ch == '/';
  });
}

std::string StringCategory::URLSafe(std::string_view toEncodeAsBytes) {
  // Decoding first rejects invalid input; the bytes FB FF come in as "+/8=" and leave as "-_8".
  std::string text = Base64Encode(DecodeBase64OrThrow(toEncodeAsBytes));
  while (!text.empty() && text.back() == kPadding) text.pop_back();
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  return text;
}

bool StringCategory::IsEmail(std::string_view inputData) {
  // No address is longer than 254 characters; the bound also keeps the matcher's recursion
  // shallow on arbitrary input.
  if (inputData.size() > 254) return false;
  static const std::regex kEmail(
      R"(^[A-Za-z0-9_%+-]+(\.[A-Za-z0-9_%+-]+)*@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,}$)");
  return std::regex_search(inputData.begin(), inputData.end(), kEmail);
}

bool StringCategory::ContainsIgnoreCase(std::string_view source, std::string_view value) {
  const auto found = std::search(source.begin(), source.end(), value.begin(), value.end(),
                                 [](char a, char b) { return Lower(a) == Lower(b); });
  // An empty value counts as found even in an empty source, where std::search returns the end.
  return value.empty() || found != source.end();
}

std::vector<int> StringCategory::SplitToIntArray(std::string_view inputData, char separator) {
  return Split<int>(inputData, separator);
}

std::vector<float> StringCategory::SplitToSingleArray(std::string_view inputData, char separator) {
  return Split<float>(inputData, separator);
}

std::vector<double> StringCategory::SplitToDoubleArray(std::string_view inputData, char separator) {
  return Split<double>(inputData, separator);
}

}  // namespace VOQ
