/*
 * Keeps one ad unit's daily show and click counts in the player preferences and applies the
 * configured limits to them. The Record methods read a stored value, change it and write it back,
 * and ShouldThrottle reads the same values afresh, so the object caches no counts and two
 * throttles with equal key prefixes share theirs. Price builds its bid on top of ShouldThrottle.
 * There the rules run in order of placement, daily cap, media source, click rate and repeated
 * clicks, and the first one that matches refuses.
 */
#include "sdk/ads/ad_throttle.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/prefs/prefs.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

constexpr const char* kShowsKey = "_AdThrottleShows_";
constexpr const char* kClicksKey = "_AdThrottleClicks_";
constexpr const char* kClickMarksKey = "_AdThrottleClickMarks_";

char Lower(char c) {
  // The cast to unsigned char is required: tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

bool ContainsIgnoreCase(const std::string& text, const std::string& part) {
  const auto it = std::search(text.begin(), text.end(), part.begin(), part.end(),
                              [](char a, char b) { return Lower(a) == Lower(b); });
  // The second test matters when both strings are empty: the search then returns begin, which
  // equals end, yet an empty part counts as contained.
  return it != text.end() || part.empty();
}

AdThrottle::AdThrottle(ThrottleConfig config)
    : config_(std::move(config)), keyPrefix_(config_.videoID + config_.insID) {}

std::string AdThrottle::Key(const char* value) const {
  // With videoID "a", insID "b" and active day 3, the shows key is "ab_AdThrottleShows_3".
  return keyPrefix_ + value + std::to_string(AdEnvironment::Current().ActiveDay());
}

int AdThrottle::GetTodayShows() const {
  return engine::PlayerPrefs().GetInt(Key(kShowsKey), 0);
}

int AdThrottle::GetTodayClicks() const {
  return engine::PlayerPrefs().GetInt(Key(kClicksKey), 0);
}

std::vector<int> AdThrottle::GetTodayClickMarks() const {
  const std::string text = engine::PlayerPrefs().GetString(Key(kClickMarksKey), "");
  if (text.empty()) return {};
  // Passing false turns parse exceptions off: broken text gives a discarded value, which fails the
  // array test below and is logged.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  std::vector<int> marks;
  if (!parsed.is_array()) {
    VOQLog::LogError("ad throttle: unreadable clicked impressions of " + config_.videoID);
    return marks;
  }
  for (const nlohmann::json& mark : parsed)
    if (mark.is_number_integer()) marks.push_back(mark.get<int>());
  return marks;
}

void AdThrottle::SetTodayShows(int shows) {
  engine::PlayerPrefs().SetInt(Key(kShowsKey), shows);
}

void AdThrottle::SetTodayClicks(int clicks) {
  engine::PlayerPrefs().SetInt(Key(kClicksKey), clicks);
}

void AdThrottle::SetTodayClickMarks(const std::vector<int>& marks) {
  engine::PlayerPrefs().SetString(Key(kClickMarksKey), nlohmann::json(marks).dump());
}

bool AdThrottle::IsWatchedNetwork(const std::string& network) const {
  if (network.empty()) return false;
  return std::any_of(config_.networkNames.begin(), config_.networkNames.end(),
                     [&](const std::string& name) { return ContainsIgnoreCase(network, name); });
}

double AdThrottle::Price(const std::string& scene, const std::string& network, bool ready,
                         double readyPrice, const std::string& unitLabel) const {
  // Only a watched network loses a ready ad's price here. A ready ad from another network keeps
  // its price even while the unit is throttled.
  if (IsWatchedNetwork(network) && ShouldThrottle(scene)) return -1;
  if (ready) return readyPrice;
  VOQLog::Log(unitLabel + " is not ready");
  return ShouldThrottle(scene) ? -1 : 0;
}

bool AdThrottle::ShouldThrottle(const std::string& scene) const {
  const ThrottleConfig& c = config_;
  if (c.isDefault) return false;

  if (!c.adSceneStr.empty() && !scene.empty() && !ContainsIgnoreCase(c.adSceneStr, scene)) {
    VOQLog::Log("ad throttle: unit " + c.videoID + " does not serve placement " + scene);
    return true;
  }

  const int shows = GetTodayShows();
  // A negative maxDisplay switches the cap off, while 0 refuses from the first check. With a cap
  // of 5, the fifth recorded show is the last one allowed.
  if (c.maxDisplay >= 0 && shows >= c.maxDisplay) {
    VOQLog::Log("ad throttle: unit " + c.videoID + " reached its daily cap, shows " +
                std::to_string(shows) + " of " + std::to_string(c.maxDisplay));
    return true;
  }

  if (!c.invalidChannelStr.empty()) {
    const std::optional<std::string> source = AdEnvironment::Current().MediaSource();
    if (source && ContainsIgnoreCase(c.invalidChannelStr, *source)) {
      VOQLog::Log("ad throttle: unit " + c.videoID + " refuses media source " + *source);
      return true;
    }
  }

  // Single precision as the rule has always been computed: no shows and no clicks gives NaN
  // (passes), clicks without shows gives infinity (refused).
  const int clicks = GetTodayClicks();
  const float rate = static_cast<float>(clicks) / static_cast<float>(shows) * 100.0f;
  // With 20 shows and 5 clicks the rate is 25, so a maximum of 25 already refuses, provided the
  // minimum count is 20 or less.
  if (shows >= c.illegalClickRate_MinCount &&
      rate >= static_cast<float>(c.illegalClickRate_MaxRate)) {
    VOQLog::Log("ad throttle: unit " + c.videoID + " click rate too high, shows " +
                std::to_string(shows) + " rate " + std::to_string(rate));
    return true;
  }

  const std::vector<int> marks = GetTodayClickMarks();
  const auto multiClicked = std::count_if(marks.begin(), marks.end(), [&](int clicksOfOne) {
    return clicksOfOne >= c.illegalMultiClick_MaxClickCount;
  });
  // For marks 1, 3 and 4 with a click limit of 3, two impressions count, so a minimum of 2 refuses
  // and a minimum of 3 passes.
  if (multiClicked < c.illegalMultiClick_MinShowCount) return false;
  VOQLog::Log("ad throttle: unit " + c.videoID + " has " + std::to_string(multiClicked) +
              " impressions with at least " + std::to_string(c.illegalMultiClick_MaxClickCount) +
              " clicks");
  return true;
}

void AdThrottle::RecordShow() {
  SetTodayShows(GetTodayShows() + 1);
}

void AdThrottle::RecordClick() {
  SetTodayClicks(GetTodayClicks() + 1);
}

void AdThrottle::RecordClose(const std::string& network, int clicksThisShow) {
  // Impressions without clicks leave no mark, so the list's length is the number of clicked
  // impressions, not of shows.
  if (clicksThisShow <= 0 || !IsWatchedNetwork(network)) return;
  std::vector<int> marks = GetTodayClickMarks();
  marks.push_back(clicksThisShow);
  SetTodayClickMarks(marks);
  VOQLog::Log("ad throttle: unit " + config_.videoID + " clicked impressions today " +
              std::to_string(marks.size()));
}

}  // namespace VOQ
