/*
 * Keeps the web-ad opening count and the show counts per scene in the preferences. The scene
 * counts share one key as a JSON object, so each change reads, edits and rewrites the whole map.
 */
#include <nlohmann/json.hpp>

#include "engine/prefs/prefs.h"
#include "sdk/core/voq_log.h"
#include "sdk/webads/waterfall_h5_manager.h"

namespace VOQ {

int WaterfallH5Manager::GetH5OpenCount() {
  return engine::PlayerPrefs().GetInt(kOpenCountKey, 0);
}

void WaterfallH5Manager::SetH5OpenCount(int count) {
  engine::PlayerPrefs().SetInt(kOpenCountKey, count);
}

std::map<std::string, int> WaterfallH5Manager::GetSceneH5Counts() {
  const std::string text = engine::PlayerPrefs().GetString(kSceneCountsKey);
  // Nothing stored yet is a normal state; parsing the empty text would log an error.
  if (text.empty()) return {};
  try {
    return nlohmann::json::parse(text).get<std::map<std::string, int>>();
  } catch (const nlohmann::json::exception& e) {
    VOQLog::LogError(std::string("stored web-ad scene counts do not read: ") + e.what());
    // An unreadable text counts as empty, so the next AddSceneH5Show replaces it.
    return {};
  }
}

void WaterfallH5Manager::SaveSceneH5Counts(const std::map<std::string, int>& counts) {
  engine::PlayerPrefs().SetString(kSceneCountsKey, nlohmann::json(counts).dump());
}

void WaterfallH5Manager::AddSceneH5Show(std::string_view scene) {
  std::map<std::string, int> counts = GetSceneH5Counts();
  // A new scene starts at 0, so its first show stores 1.
  ++counts[std::string(scene)];
  SaveSceneH5Counts(counts);
}

int WaterfallH5Manager::GetSceneH5ShowCount(std::string_view scene) {
  const std::map<std::string, int> counts = GetSceneH5Counts();
  const auto it = counts.find(std::string(scene));
  return it == counts.end() ? 0 : it->second;
}

}  // namespace VOQ
