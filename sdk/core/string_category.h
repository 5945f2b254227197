#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace VOQ {

// Text helpers: compressed text, MD5, Base64 checks and the URL-safe form, e-mail check and
// splitting. Malformed input raises std::invalid_argument (or std::out_of_range for a number out
// of range) to the caller.
class StringCategory {
 public:
  static constexpr char kPadding = '=';

  // gzip of the text's bytes (UTF-8, or UTF-16 little-endian when useUTF8 is false) as Base64.
  static std::string Compress(std::string_view s, bool useUTF8);
  // The reverse: Base64 -> gunzip -> text. Throws on malformed Base64, gzip or UTF-16, and
  // std::length_error when the text would inflate to more than `maxBytes`.
  static std::string Decompress(std::string_view s, bool useUTF8,
                                size_t maxBytes = std::numeric_limits<size_t>::max());

  // 32 lower-case hex digits of the MD5 of the text; empty text comes back empty.
  static std::string MD5(std::string_view source);

  // Whether the trimmed text is non-empty Base64 of a length divisible by 4.
  static bool IsBase64String(std::string_view s);
  // Base64 text re-encoded in the URL-safe alphabet without padding.
  static std::string URLSafe(std::string_view toEncodeAsBytes);

  static bool IsEmail(std::string_view inputData);
  static bool IsNullOrEmpty(std::string_view source) { return source.empty(); }
  // ASCII case-insensitive search.
  static bool ContainsIgnoreCase(std::string_view source, std::string_view value);

  // Splits at every separator (empty parts kept) and converts each part; an empty or
  // non-numeric part throws.
  static std::vector<int> SplitToIntArray(std::string_view inputData, char separator);
  static std::vector<float> SplitToSingleArray(std::string_view inputData, char separator);
  static std::vector<double> SplitToDoubleArray(std::string_view inputData, char separator);
};

}  // namespace VOQ
