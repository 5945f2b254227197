#include "sdk/ads/ad_counters.h"

#include <string>

#include "engine/prefs/prefs.h"
#include "sdk/ads/ad_environment.h"

namespace VOQ {
namespace {

constexpr const char* kShowCountKey = "AdShowCount";
constexpr const char* kDailyShowCountKey = "AdDailyShowCount_";
constexpr const char* kRewardShowCountKey = "AdRewardShowCount";

std::string DailyKey() {
  return kDailyShowCountKey + std::to_string(AdEnvironment::Current().ActiveDay());
}

}  // namespace

int AdCounters::ShowCount() {
  return engine::PlayerPrefs().GetInt(kShowCountKey, 0);
}

int AdCounters::DailyShowCount() {
  return engine::PlayerPrefs().GetInt(DailyKey(), 0);
}

int AdCounters::RewardShowCount() {
  return engine::PlayerPrefs().GetInt(kRewardShowCountKey, 0);
}

void AdCounters::CountImpression(bool rewarded) {
  engine::Prefs& prefs = engine::PlayerPrefs();
  prefs.SetInt(DailyKey(), DailyShowCount() + 1);
  prefs.SetInt(kShowCountKey, ShowCount() + 1);
  if (rewarded) prefs.SetInt(kRewardShowCountKey, RewardShowCount() + 1);
}

}  // namespace VOQ
