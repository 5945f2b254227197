#pragma once

#include <map>
#include <string>
#include <string_view>

namespace VOQ {

// The web-ad manager's stored counts: every page opening since installation, and the pages
// opened per scene (never reset). Main thread.
class WaterfallH5Manager {
 public:
  // Preference keys of the opening count and the per-scene counts (a JSON object).
  static constexpr std::string_view kOpenCountKey = "VOQ_H5OpenCount";
  static constexpr std::string_view kSceneCountsKey = "VOQ_H5SceneShowCounts";

  static int GetH5OpenCount();
  static void SetH5OpenCount(int count);
  // The stored per-scene counts; a missing or unreadable text gives an empty map.
  static std::map<std::string, int> GetSceneH5Counts();
  static void SaveSceneH5Counts(const std::map<std::string, int>& counts);
  static void AddSceneH5Show(std::string_view scene);
  static int GetSceneH5ShowCount(std::string_view scene);
};

}  // namespace VOQ
