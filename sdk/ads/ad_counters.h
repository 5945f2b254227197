#pragma once

#include <string_view>

namespace VOQ {

// The stored ad counters and revenue totals of the ad facade. The full-screen adapters raise the
// counters on every displayed impression: all shows, today's shows (keyed by the active-day
// number) and rewarded shows; a new total of all shows or of rewarded shows is reported to
// AppsFlyer. Values keyed by the active day start again when the day number changes. Main thread.
class AdCounters {
 public:
  // AppsFlyer reports of a new show total: the event name is the prefix followed by the count.
  static constexpr std::string_view kShowCountEventPrefix = "ad_show_";
  static constexpr std::string_view kRewardShowCountEventPrefix = "ad_reward_show_";
  static constexpr std::string_view kCountTypeKey = "af_content_type";
  static constexpr std::string_view kShowCountType = "ad_show";
  static constexpr std::string_view kRewardShowCountType = "ad_reward_show";
  static constexpr std::string_view kCountKey = "af_quantity";

  static int ShowCount();
  // Stores the count and reports it to AppsFlyer.
  static void SetShowCount(int count);
  static int DailyShowCount();
  static void SetDailyShowCount(int count);
  static int RewardShowCount();
  // Stores the count and reports it to AppsFlyer.
  static void SetRewardShowCount(int count);

  // Today's and the previous lifetime ad value; kept for callers of the facade.
  static double CurrentAdsLTV();
  static void SetCurrentAdsLTV(double value);
  static double PreviousAdsLTV();
  static void SetPreviousAdsLTV(double value);
  // Revenue gathered towards the next accumulated-revenue report.
  static double tRoasCache();
  static void SettRoasCache(double value);
  // The revenue of the first active day, summed over its impressions.
  static float FirstDayRevenue();
  static void SetFirstDayRevenue(float value);

  // One displayed impression: today's and all shows, and for `rewarded` the rewarded shows.
  static void CountImpression(bool rewarded);
};

}  // namespace VOQ
