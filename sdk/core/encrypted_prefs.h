#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/core/vector_json_converter.h"

namespace VOQ {

// Names of an enumeration for the plain enum preferences, given by the enumeration's owner:
//
//   template <> struct EnumNames<PropType> {
//     static constexpr std::array<std::pair<PropType, std::string_view>, 3> values{
//         {{PropType::Back, "Back"}, {PropType::Remove, "Remove"}, {PropType::Shuffle,
//         "Shuffle"}}};
//   };
template <class E>
struct EnumNames;

// Preferences a player could edit to gain money or progress, kept in the engine's player
// preferences under an encrypted key ("ENC-" + PrefsCipher::Encrypt(key)) with a type character
// and the cipher text as value. A few plain values (flags, enumerations) go through here too.
//
// A stored value that cannot be read back (not Base64, does not decrypt, too short, unreadable
// JSON or date, unknown enumeration name) reads as missing: the getter logs an error and gives the
// caller's default. Writes change the preferences in memory; the engine's usual save makes them
// durable. Main thread, like the preferences themselves.
class EncryptedPrefs {
 public:
  static constexpr std::string_view kKeyPrefix = "ENC-";
  static constexpr char kFloatType = '0';
  static constexpr char kIntType = '1';
  static constexpr char kStringType = '2';
  static constexpr char kBoolType = '3';

  // Date-times travel as 100-nanosecond ticks, the resolution of their stored text.
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  using DateTime = std::chrono::sys_time<Ticks>;

  // The preference key under which `key`'s encrypted entry lives.
  static std::string StoredKey(std::string_view key);

  static void SetEncryptedInt(std::string_view key, int32_t value);
  static void SetEncryptedString(std::string_view key, std::string_view value);
  static void SetEncryptedBool(std::string_view key, bool value);
  static void SetEncryptedFloat(std::string_view key, float value);
  static int32_t GetEncryptedInt(std::string_view key, int32_t defaultValue);
  static std::string GetEncryptedString(std::string_view key, std::string_view defaultValue);
  static bool GetEncryptedBool(std::string_view key, bool defaultValue);
  static float GetEncryptedFloat(std::string_view key, float defaultValue);
  // The decrypted text of `key`'s string entry: empty when there is none, nothing when the entry
  // is there but does not decrypt. Logs nothing, so the caller can deal with the damage.
  static std::optional<std::string> TryGetEncryptedString(std::string_view key);

  // Stored as the round-trip text "yyyy-MM-ddTHH:mm:ss.fffffffZ". Reading also accepts the text
  // without "Z" (taken as it stands) or with a "+hh:mm"/"-hh:mm" offset (moved to UTC).
  static void SetEncryptedDateTime(std::string_view key, DateTime value);
  static DateTime GetEncryptedDateTime(std::string_view key, DateTime defaultValue);
  static std::string FormatDateTime(DateTime value);
  static std::optional<DateTime> ParseDateTime(std::string_view text);

  // A record as encrypted JSON (nlohmann to_json/from_json); engine vectors inside it are written
  // by VectorJsonConverter.
  template <class T>
  static void SetObject(std::string_view key, const T& value) {
    SetEncryptedString(key, nlohmann::json(value).dump());
  }
  template <class T>
  static T GetObject(std::string_view key, T defaultValue) {
    const std::string text = GetEncryptedString(key, "");
    if (text.empty()) return defaultValue;
    try {
      return nlohmann::json::parse(text).get<T>();
    } catch (const nlohmann::json::exception& e) {
      ReportUnreadable(key, e.what());
      return defaultValue;
    }
  }

  // Plain flags: 1 or 0 under the plain key. A key that exists reads as "not 0", whatever the
  // default.
  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key, bool defaultValue);

  // Plain enumerations: the value's name under the plain key, matched exactly on read.
  template <class E>
  static void SetEnum(std::string_view key, E value) {
    for (const auto& [member, name] : EnumNames<E>::values)
      if (member == value) return SetPlainString(key, name);
    ReportUnreadable(key, "the value has no name");
  }
  template <class E>
  static E GetEnum(std::string_view key, E defaultValue) {
    const std::string text = GetPlainString(key);
    if (text.empty()) return defaultValue;
    for (const auto& [member, name] : EnumNames<E>::values)
      if (name == text) return member;
    ReportUnreadable(key, "\"" + text + "\" is not a member of the enumeration");
    return defaultValue;
  }

 private:
  static void SetPlainString(std::string_view key, std::string_view value);
  static std::string GetPlainString(std::string_view key);
  static void ReportUnreadable(std::string_view key, std::string_view why);
};

}  // namespace VOQ
