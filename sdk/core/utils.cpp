#include "sdk/core/utils.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <random>
#include <stdexcept>

#include "sdk/core/base64.h"
#include "sdk/core/md5.h"
#include "sdk/core/text_encoding.h"

namespace VOQ {
namespace {

constexpr std::string_view kHexUpper = "0123456789ABCDEF";
constexpr std::string_view kRandomCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";

// Shortest text that reads back as the same double ("2", "1.5", "0.1").
std::string DoubleText(double value) {
  std::array<char, 64> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

double CutToDecimals(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::trunc(value * scale) / scale;
}

// Keeps at most two decimals of a plain decimal text (cut, not rounded), then drops trailing
// zeros and a trailing point: "999.999" -> "999.99", "1.000" -> "1".
std::string KeepTwoDecimals(std::string_view text) {
  const size_t point = text.find('.');
  if (point == std::string_view::npos) return std::string(text);
  std::string out(text.substr(0, std::min(text.size(), point + 3)));
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

std::string NumberToUnitPlain(std::string_view text) {
  const size_t point = text.find('.');
  const std::string_view integer = text.substr(0, point);
  const size_t sign = !integer.empty() && (integer[0] == '-' || integer[0] == '+') ? 1 : 0;
  const size_t digits = integer.size() - sign;
  if (digits < 4) return KeepTwoDecimals(text);
  auto scaled = [&](size_t shift) {
    std::string moved(integer);
    moved.insert(moved.size() - shift, ".");
    return moved;
  };
  if (digits <= 6) return KeepTwoDecimals(scaled(3)) + "K";
  if (digits <= 9) return KeepTwoDecimals(scaled(6)) + "M";
  return NumberToUnitPlain(scaled(9)) + "B";
}

}  // namespace

std::string Utils::MD5String(std::string_view content) {
  return Md5Hex(content);
}

std::string Utils::getuuId() {
  std::array<unsigned char, 16> bytes;
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("no random bytes for a GUID");
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  id.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) id.push_back('-');
    id.push_back(kHex[bytes[i] >> 4]);
    id.push_back(kHex[bytes[i] & 0x0F]);
  }
  return id;
}

std::string Utils::getRandomString(int length) {
  thread_local std::mt19937 engine{std::random_device{}()};
  std::uniform_int_distribution<size_t> first(0, 31);
  std::uniform_int_distribution<size_t> any(0, kRandomCharacters.size() - 1);
  std::string text(1, kRandomCharacters[first(engine)]);
  for (int i = 1; i < length; ++i) text.push_back(kRandomCharacters[any(engine)]);
  return text;
}

Utils::LocalTime Utils::LocalNow() {
  const auto now =
      std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return LocalTime(now.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

Utils::UtcTime Utils::ConvertTimeToUtc(LocalTime dateTime, double hours) {
  // Break the local wall-clock time into fields and let the C library resolve its zone offset.
  const auto day = std::chrono::floor<std::chrono::days>(dateTime);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{dateTime - day};
  std::tm fields{};
  fields.tm_year = static_cast<int>(date.year()) - 1900;
  fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  fields.tm_hour = static_cast<int>(clock.hours().count());
  fields.tm_min = static_cast<int>(clock.minutes().count());
  fields.tm_sec = static_cast<int>(clock.seconds().count());
  fields.tm_isdst = -1;
  const std::time_t utc_seconds = std::mktime(&fields);
  const auto shift = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::duration<double, std::ratio<3600>>(hours));
  return UtcTime(std::chrono::seconds(utc_seconds) + clock.subseconds() + shift);
}

std::string Utils::Base64Encode(std::string_view source, bool useUTF8) {
  return VOQ::Base64Encode(useUTF8 ? std::string(source) : Utf8ToUtf16Le(source));
}

bool Utils::IsUrlSafeChar(char ch) {
  if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return true;
  switch (ch) {
    case '-':
    case '_':
    case '.':
    case '!':
    case '*':
    case '(':
    case ')':
      return true;
    default:
      return false;
  }
}

std::string Utils::UrlEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    if (IsUrlSafeChar(ch)) {
      out.push_back(ch);
    } else if (ch == ' ') {
      out.push_back('+');
    } else {
      const auto byte = static_cast<unsigned char>(ch);
      out.push_back('%');
      out.push_back(kHexUpper[byte >> 4]);
      out.push_back(kHexUpper[byte & 0x0F]);
    }
  }
  return out;
}

char Utils::IntToHex(int n) {
  if (n < 0 || n > 15) throw std::out_of_range("IntToHex takes 0 to 15");
  return kHexUpper[static_cast<size_t>(n)];
}

std::string Utils::GetRealNum(std::string_view number) {
  const size_t point = number.find('.');
  const size_t exponent_at = number.find('E');
  if (point == std::string_view::npos || exponent_at == std::string_view::npos ||
      number.find('+') == std::string_view::npos || exponent_at < point)
    return std::string(number);
  const std::string_view fraction = number.substr(point + 1, exponent_at - point - 1);
  std::string_view exponent_text = number.substr(exponent_at + 1);
  if (!exponent_text.empty() && exponent_text.front() == '+') exponent_text.remove_prefix(1);
  size_t exponent = 0;
  const auto [end, error] =
      std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
  if (error != std::errc() || end != exponent_text.data() + exponent_text.size())
    throw std::invalid_argument("not a number: " + std::string(number));
  std::string digits = std::string(number.substr(0, point)) + std::string(fraction);
  if (exponent > fraction.size()) digits.append(exponent - fraction.size(), '0');
  return digits;
}

std::string Utils::NumberToUnit(std::string_view number) {
  std::string text = GetRealNum(number);
  const bool comma = text.find(',') != std::string::npos;
  if (comma) std::replace(text.begin(), text.end(), ',', '.');
  std::string unit = NumberToUnitPlain(text);
  if (comma) std::replace(unit.begin(), unit.end(), '.', ',');
  return unit;
}

std::string Utils::NumberToUnit(int64_t number) {
  return NumberToUnit(std::to_string(number));
}

std::string Utils::NumberTrim(std::string_view number) {
  const size_t point = number.find('.');
  if (point == std::string_view::npos) return std::string(number);
  const std::string_view fraction =
      number.substr(point + 1, number.find('.', point + 1) - point - 1);
  if (fraction.empty()) return std::string(number);
  if (!std::all_of(fraction.begin(), fraction.end(),
                   [](char ch) { return ch >= '0' && ch <= '9'; }))
    throw std::invalid_argument("not a number: " + std::string(number));
  const bool zero =
      std::all_of(fraction.begin(), fraction.end(), [](char ch) { return ch == '0'; });
  return zero ? std::string(number.substr(0, point)) : std::string(number);
}

std::string Utils::ConvertToKMG(double value, int decimalPlaces) {
  const double magnitude = std::fabs(value);
  if (magnitude < 1000) {
    const double scale = std::pow(10.0, decimalPlaces);
    // nearbyint rounds halves to even in the default rounding mode.
    return DoubleText(std::nearbyint(value * scale) / scale);
  }
  static constexpr std::array<char, 4> kUnits = {'K', 'M', 'G', 'T'};
  double divisor = 1000;
  size_t unit = 0;
  while (unit + 1 < kUnits.size() && magnitude >= divisor * 1000) {
    divisor *= 1000;
    ++unit;
  }
  return DoubleText(CutToDecimals(value / divisor, 2)) + kUnits[unit];
}

double Utils::Decimal2(double x) {
  return CutToDecimals(x, 2);
}

double Utils::largest(double x) {
  return std::ceil(x);
}

}  // namespace VOQ
