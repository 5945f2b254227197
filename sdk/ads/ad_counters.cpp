/*
 * Keeps ad counts and revenue amounts in the player preferences with no copy in memory, so each
 * read goes to the stored value. Counts are stored as integers; amounts other than the first-day
 * revenue pass through ReadAmount and WriteAmount as text, and day-bound values get their key from
 * DayKey. CountImpression reads, adds one and stores through the setters, which is how its
 * AppsFlyer reports come about.
 */
#include "sdk/ads/ad_counters.h"

#include <charconv>
#include <string>

#include "engine/prefs/prefs.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/analytics/analytics.h"
#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

// Names of stored preferences: under a changed name, installs would read the default again instead
// of their old value. Those ending in an underscore are completed by DayKey.
constexpr const char* kShowCountKey = "AdShowCount";
constexpr const char* kDailyShowCountKey = "AdDailyShowCount_";
constexpr const char* kRewardShowCountKey = "AdRewardShowCount";
constexpr const char* kCurrentLtvKey = "AdCurrentLTV_";
constexpr const char* kPreviousLtvKey = "AdPreviousLTV_";
constexpr const char* kTRoasCacheKey = "AdTRoasCache";
constexpr const char* kFirstDayRevenueKey = "AdFirstDayRevenue";
// What a revenue value reads as before anything was stored.
constexpr std::string_view kDefaultAmountText = "0";

// On active day 3 the daily count lives under "AdDailyShowCount_3". A new day reads an absent key
// and gets the default, so no reset step is needed; entries of earlier days stay stored.
std::string DayKey(const char* prefix) {
  return prefix + std::to_string(AdEnvironment::Current().ActiveDay());
}

// Amounts are stored as text in one culture-free form (the shortest text that reads back as the
// same number), so a stored value means the same whatever the device's language.
double ReadAmount(const std::string& key) {
  const std::string text = engine::PlayerPrefs().GetString(key, kDefaultAmountText);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "0.5x" parses as 0.5 but stops before the end, so it is
  // logged and read as 0, as is empty text.
  if (ec != std::errc() || end != text.data() + text.size()) {
    VOQLog::LogWarning("ads: unreadable stored amount " + key + " = \"" + text + "\"");
    return 0;
  }
  return value;
}

void WriteAmount(const std::string& key, double value) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  engine::PlayerPrefs().SetString(
      key, ec == std::errc() ? std::string_view(text, end - text) : kDefaultAmountText);
}

// A count of 5 with the prefix "ad_show_" sends the event "ad_show_5", with "5" as its quantity.
void ReportCount(std::string_view prefix, std::string_view type, int count) {
  const std::string text = std::to_string(count);
  Analytics::AFTrack(std::string(prefix) + text,
                     {{std::string(AdCounters::kCountTypeKey), std::string(type)},
                      {std::string(AdCounters::kCountKey), text}});
}

}  // namespace

int AdCounters::ShowCount() {
  return engine::PlayerPrefs().GetInt(kShowCountKey, 0);
}

void AdCounters::SetShowCount(int count) {
  engine::PlayerPrefs().SetInt(kShowCountKey, count);
  ReportCount(kShowCountEventPrefix, kShowCountType, count);
}

int AdCounters::DailyShowCount() {
  return engine::PlayerPrefs().GetInt(DayKey(kDailyShowCountKey), 0);
}

void AdCounters::SetDailyShowCount(int count) {
  engine::PlayerPrefs().SetInt(DayKey(kDailyShowCountKey), count);
}

int AdCounters::RewardShowCount() {
  return engine::PlayerPrefs().GetInt(kRewardShowCountKey, 0);
}

void AdCounters::SetRewardShowCount(int count) {
  engine::PlayerPrefs().SetInt(kRewardShowCountKey, count);
  ReportCount(kRewardShowCountEventPrefix, kRewardShowCountType, count);
}

double AdCounters::CurrentAdsLTV() {
  return ReadAmount(DayKey(kCurrentLtvKey));
}

void AdCounters::SetCurrentAdsLTV(double value) {
  WriteAmount(DayKey(kCurrentLtvKey), value);
}

// The key carries today's number, not yesterday's: on day 3 this reads "AdPreviousLTV_3".
double AdCounters::PreviousAdsLTV() {
  return ReadAmount(DayKey(kPreviousLtvKey));
}

void AdCounters::SetPreviousAdsLTV(double value) {
  WriteAmount(DayKey(kPreviousLtvKey), value);
}

double AdCounters::tRoasCache() {
  return ReadAmount(kTRoasCacheKey);
}

void AdCounters::SettRoasCache(double value) {
  WriteAmount(kTRoasCacheKey, value);
}

float AdCounters::FirstDayRevenue() {
  return engine::PlayerPrefs().GetFloat(kFirstDayRevenueKey, 0.0f);
}

void AdCounters::SetFirstDayRevenue(float value) {
  engine::PlayerPrefs().SetFloat(kFirstDayRevenueKey, value);
}

// With 4 shows stored, 1 of them rewarded, a rewarded impression sends "ad_show_5" and
// "ad_reward_show_2"; the daily count is stored without a report.
void AdCounters::CountImpression(bool rewarded) {
  SetDailyShowCount(DailyShowCount() + 1);
  SetShowCount(ShowCount() + 1);
  if (rewarded) SetRewardShowCount(RewardShowCount() + 1);
}

}  // namespace VOQ
