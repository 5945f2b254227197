#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/webads/waterfall_h5_config.h"

namespace VOQ {

// Picks the web-ad page a scene opens next and keeps the counters the choice needs. A scene lists
// page ids per country group; the search walks that list round-robin from where the scene
// stopped last today and takes the first page allowed on this device (advertising id rule) whose
// limit rule for the user's country allows another opening. Counters live in the preferences and
// are read afresh on every call. Main thread.
class WaterFallH5Helper {
 public:
  // Preference key suffixes: the scene's position, a page's day count and its lifetime count.
  static constexpr std::string_view kScenePositionSuffix = "_H5ScenePosition";
  static constexpr std::string_view kTodayShowsSuffix = "_H5TodayShows";
  static constexpr std::string_view kTotalShowsSuffix = "_H5TotalShows";

  static std::string GetServerDateString();
  static std::string GetDeviceLanguage();

  // The first scene of that exact name, or null (logged).
  static const AdScene* FindH5Scene(const WaterfallH5Config& config, std::string_view scene);
  static const std::vector<UrlsOrderConfig>* GetSceneUrlOrders(const WaterfallH5Config& config,
                                                               std::string_view scene);
  static const UrlsOrderConfig* FindUrlOrderForCountry(const std::vector<UrlsOrderConfig>& orders,
                                                       std::string_view country);
  static const H5UrlConfig* FindH5UrlById(const WaterfallH5Config& config, int id);

  static int GetSceneUrlPosition(std::string_view scene);
  static void SetSceneUrlPosition(std::string_view scene, int index);
  static int GetH5UrlTodayShows(int id);
  static void AddH5UrlTodayShow(int id);
  static int GetH5UrlTotalShows(int id);
  static void AddH5UrlTotalShow(int id);

  // Whether the page may open now on this device for the user's country.
  static bool IsH5UrlEligible(const H5UrlConfig& page);
  // The next eligible page of the scene for the user's country, or null. Unless `peek`, the
  // scene's position moves past the page returned.
  static const H5UrlConfig* SelectH5Url(const WaterfallH5Config& config, std::string_view scene,
                                        bool peek);
};

}  // namespace VOQ
