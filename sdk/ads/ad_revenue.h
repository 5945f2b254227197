#pragma once

#include <string_view>

namespace VOQ {

// The fixed texts of the revenue reports of paid impressions (see the revenue operations of Ad).
struct AdRevenueTexts {
  // Analytics event of a MAX impression's revenue record, and of a Bigo Ads or NetMarvel one.
  static constexpr std::string_view kMaxRevenueEvent = "ad_revenue_max";
  static constexpr std::string_view kNetworkRevenueEvent = "ad_revenue_network";
  static constexpr std::string_view kCurrency = "USD";

  // Firebase event of one impression, with Firebase's standard value and currency parameters.
  static constexpr std::string_view kFirebaseRevenueEvent = "ad_impression_revenue";
  static constexpr std::string_view kFirebaseValueParameter = "value";
  static constexpr std::string_view kFirebaseCurrencyParameter = "currency";
  static constexpr std::string_view kFirebaseNetworkParameter = "ad_network";
  static constexpr std::string_view kFirebaseFormatParameter = "ad_format";
  // Firebase and analytics event of the revenue gathered since the last one.
  static constexpr std::string_view kAccumulatedRevenueEvent = "Total_Ads_Revenue_001";
  static constexpr std::string_view kAccumulatedRevenueKey = "value";

  // AppsFlyer events: every impression's revenue, its whole thousandths ("<prefix>12" for 0.0123,
  // valued 1200) and the first active day's total ("<prefix>0.07", valued 7).
  static constexpr std::string_view kAfRevenueEvent = "ad_revenue";
  static constexpr std::string_view kAfPerMillePrefix = "ad_revenue_pm_";
  static constexpr std::string_view kAfFirstDayPrefix = "ad_revenue_day1_";
  static constexpr std::string_view kAfCurrencyKey = "af_currency";
  static constexpr std::string_view kAfRevenueKey = "af_revenue";

  // The attribution platform named to Mintegral.
  static constexpr std::string_view kAttributionPlatform = "AppsFlyer";
};

}  // namespace VOQ
