#include "sdk/core/encrypted_prefs.h"

#include <cstdio>
#include <map>
#include <optional>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "sdk/core/prefs_cipher.h"

namespace VOQ {
namespace {

// Each logical key's stored key, computed once per cipher key: encrypting it at every read and
// write would build new strings each time. A thread's own, with its own bound.
struct StoredKeys {
  static constexpr size_t kMostKeys = 256;
  uint64_t generation = 0;
  std::map<std::string, std::string, std::less<>> byKey;
};

// Valid until the next call on this thread.
std::string_view StoredKeyOf(std::string_view key) {
  thread_local StoredKeys cache;
  // Read before encrypting: a key replaced meanwhile shows as a new generation at the next call.
  const uint64_t generation = VOQ::PrefsCipher::KeyGeneration();
  if (cache.generation != generation || cache.byKey.size() >= StoredKeys::kMostKeys) {
    cache.byKey.clear();
    cache.generation = generation;
  }
  auto found = cache.byKey.find(key);
  if (found == cache.byKey.end()) {
    std::string stored(EncryptedPrefs::kKeyPrefix);
    PrefsCipher::AppendEncrypted(key, stored);
    found = cache.byKey.emplace(std::string(key), std::move(stored)).first;
  }
  return found->second;
}

// Stores the type character and the cipher text `appendCipherText` appends, through a buffer of
// this thread that keeps its capacity.
template <class AppendCipherText>
void WriteEntry(std::string_view key, char type, AppendCipherText appendCipherText) {
  thread_local std::string entry;
  entry.assign(1, type);
  appendCipherText(entry);
  engine::PlayerPrefs().SetString(StoredKeyOf(key), entry);
}

// The stored text of `key`'s entry, without copying it; empty when there is none.
std::string_view StoredEntry(std::string_view key) {
  const std::string* stored = engine::PlayerPrefs().FindString(StoredKeyOf(key));
  return stored ? std::string_view(*stored) : std::string_view();
}

// Reads `key` with `decode`; a missing entry gives the default, an unreadable one is logged and
// gives the default too.
template <class T, class Decode>
T ReadValue(std::string_view key, T defaultValue, Decode decode,
            void (*report)(std::string_view, std::string_view)) {
  const std::string_view stored = StoredEntry(key);
  if (stored.empty()) return defaultValue;
  std::optional<T> value = decode(stored.substr(1));
  if (!value) {
    report(key, "it does not decrypt");
    return defaultValue;
  }
  return std::move(*value);
}

bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& out) {
  if (pos + count > text.size()) return false;
  out = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::string EncryptedPrefs::StoredKey(std::string_view key) {
  return std::string(StoredKeyOf(key));
}

void EncryptedPrefs::SetEncryptedInt(std::string_view key, int32_t value) {
  WriteEntry(key, kIntType,
             [value](std::string& out) { PrefsCipher::AppendEncryptedInt(value, out); });
}

void EncryptedPrefs::SetEncryptedString(std::string_view key, std::string_view value) {
  WriteEntry(key, kStringType,
             [value](std::string& out) { PrefsCipher::AppendEncrypted(value, out); });
}

void EncryptedPrefs::SetEncryptedBool(std::string_view key, bool value) {
  WriteEntry(key, kBoolType,
             [value](std::string& out) { PrefsCipher::AppendEncryptedBool(value, out); });
}

void EncryptedPrefs::SetEncryptedFloat(std::string_view key, float value) {
  WriteEntry(key, kFloatType,
             [value](std::string& out) { PrefsCipher::AppendEncryptedFloat(value, out); });
}

int32_t EncryptedPrefs::GetEncryptedInt(std::string_view key, int32_t defaultValue) {
  return ReadValue(key, defaultValue, PrefsCipher::DecryptInt, ReportUnreadable);
}

std::string EncryptedPrefs::GetEncryptedString(std::string_view key,
                                               std::string_view defaultValue) {
  return ReadValue(key, std::string(defaultValue), PrefsCipher::Decrypt, ReportUnreadable);
}

std::optional<std::string> EncryptedPrefs::TryGetEncryptedString(std::string_view key) {
  const std::string_view stored = StoredEntry(key);
  if (stored.empty()) return std::string();
  return PrefsCipher::Decrypt(stored.substr(1));
}

bool EncryptedPrefs::GetEncryptedBool(std::string_view key, bool defaultValue) {
  return ReadValue(key, defaultValue, PrefsCipher::DecryptBool, ReportUnreadable);
}

float EncryptedPrefs::GetEncryptedFloat(std::string_view key, float defaultValue) {
  return ReadValue(key, defaultValue, PrefsCipher::DecryptFloat, ReportUnreadable);
}

void EncryptedPrefs::SetEncryptedDateTime(std::string_view key, DateTime value) {
  SetEncryptedString(key, FormatDateTime(value));
}

EncryptedPrefs::DateTime EncryptedPrefs::GetEncryptedDateTime(std::string_view key,
                                                              DateTime defaultValue) {
  const std::string text = GetEncryptedString(key, "");
  if (text.empty()) return defaultValue;
  if (const std::optional<DateTime> value = ParseDateTime(text)) return *value;
  ReportUnreadable(key, "\"" + text + "\" is not a date-time");
  return defaultValue;
}

std::string EncryptedPrefs::FormatDateTime(DateTime value) {
  using namespace std::chrono;
  const auto day = floor<days>(value);
  const year_month_day date(day);
  const hh_mm_ss<Ticks> time(value - day);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                static_cast<long long>(time.subseconds().count()));
  return text;
}

std::optional<EncryptedPrefs::DateTime> EncryptedPrefs::ParseDateTime(std::string_view text) {
  using namespace std::chrono;
  size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!ReadDigits(text, pos, 4, y) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, mo) ||
      !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, d) || !Expect(text, pos, 'T') ||
      !ReadDigits(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, mi) ||
      !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, s))
    return std::nullopt;
  const year_month_day date{year(y), month(static_cast<unsigned>(mo)),
                            day(static_cast<unsigned>(d))};
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  int64_t ticks = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 7) {
      ticks = ticks * 10 + (text[pos++] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    for (; digits < 7; ++digits) ticks *= 10;
  }
  DateTime value = sys_days(date) + hours(h) + minutes(mi) + seconds(s) + Ticks(ticks);
  if (pos < text.size() && text[pos] == 'Z') {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const bool ahead = text[pos++] == '+';
    int oh = 0, om = 0;
    if (!ReadDigits(text, pos, 2, oh) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, om) ||
        oh > 14 || om > 59)
      return std::nullopt;
    const auto offset = hours(oh) + minutes(om);
    value = ahead ? value - offset : value + offset;
  }
  if (pos != text.size()) return std::nullopt;
  return value;
}

void EncryptedPrefs::SetBool(std::string_view key, bool value) {
  engine::PlayerPrefs().SetInt(key, value ? 1 : 0);
}

bool EncryptedPrefs::GetBool(std::string_view key, bool defaultValue) {
  engine::Prefs& prefs = engine::PlayerPrefs();
  if (!prefs.HasKey(key)) return defaultValue;
  return prefs.GetInt(key, 0) != 0;
}

void EncryptedPrefs::SetPlainString(std::string_view key, std::string_view value) {
  engine::PlayerPrefs().SetString(key, value);
}

std::string EncryptedPrefs::GetPlainString(std::string_view key) {
  return engine::PlayerPrefs().GetString(key, "");
}

void EncryptedPrefs::ReportUnreadable(std::string_view key, std::string_view why) {
  engine::LogError("EncryptedPrefs: the stored value of \"" + std::string(key) +
                   "\" is unreadable (" + std::string(why) + "); using the default");
}

}  // namespace VOQ
