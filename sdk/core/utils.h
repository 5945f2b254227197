#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace VOQ {

// Hashes, identifiers, time stamps, compact number texts and URL encoding.
class Utils {
 public:
  // Local wall-clock time, as the SDK's time stamps count it.
  using LocalTime = std::chrono::local_time<std::chrono::microseconds>;
  using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

  // 32 lower-case hex digits of the MD5 of the text's UTF-8 bytes (also for empty text).
  static std::string MD5String(std::string_view content);
  // A new random GUID: 8-4-4-4-12 lower-case hex digits.
  static std::string getuuId();
  // `length` random letters and digits (at least one).
  static std::string getRandomString(int length);

  // Time since 1970-01-01 00:00:00 of the time point's own clock, no zone conversion, rounded to
  // the nearest unit (halves to even).
  template <typename Clock, typename Duration>
  static int64_t ToMilliseconds(std::chrono::time_point<Clock, Duration> t) {
    return std::chrono::round<std::chrono::milliseconds>(t.time_since_epoch()).count();
  }
  template <typename Clock, typename Duration>
  static int64_t ToSeconds(std::chrono::time_point<Clock, Duration> t) {
    return std::chrono::round<std::chrono::seconds>(t.time_since_epoch()).count();
  }
  static std::string str(int64_t n) { return std::to_string(n); }
  // The current local wall-clock time.
  static LocalTime LocalNow();
  // `dateTime` read as local time (the process's time zone), converted to UTC, plus `hours`.
  static UtcTime ConvertTimeToUtc(LocalTime dateTime, double hours);

  // Base64 of the text's bytes: UTF-8, or UTF-16 little-endian when useUTF8 is false. Gives the
  // source back when it cannot be encoded.
  static std::string Base64Encode(std::string_view source, bool useUTF8 = true);
  // Letters, digits and - _ . ! * ( ) stay, space becomes "+", every other byte "%XX".
  static std::string UrlEncode(std::string_view text);
  static bool IsUrlSafeChar(char ch);
  // The upper-case hex digit of 0..15; throws std::out_of_range otherwise.
  static char IntToHex(int n);

  // Compact number texts: "1000" -> "1K", "1234" -> "1.23K", "999.999" -> "999.99".
  static std::string NumberToUnit(std::string_view number);
  static std::string NumberToUnit(int64_t number);
  // Scientific notation ("1.5E+6") written out in digits; anything else unchanged.
  static std::string GetRealNum(std::string_view number);
  // "12.00" -> "12"; a non-zero fraction stays.
  static std::string NumberTrim(std::string_view number);
  // Below 1000: rounded to decimalPlaces (halves to even); otherwise K, M, G or T with at most
  // 2 decimals cut toward zero.
  static std::string ConvertToKMG(double value, int decimalPlaces);
  // Cut to 2 decimals toward zero.
  static double Decimal2(double x);
  // The smallest integer not less than x.
  static double largest(double x);
};

}  // namespace VOQ
