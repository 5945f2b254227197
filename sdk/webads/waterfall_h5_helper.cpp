/*
 * Picks the next web-ad page for a scene and keeps the counts that the choice depends on.
 * SelectH5Url finds the scene, then the page order for the user's country, then walks its ids from
 * a stored position until IsH5UrlEligible accepts one. Positions and today's shows go through
 * DayCounter and start again each day, while total shows are a plain integer that stays. Selecting
 * a page raises no show count; the Add methods do that. The pointers returned lead into the
 * configuration passed in, so it must outlive them unchanged.
 */
#include "sdk/webads/waterfall_h5_helper.h"

#include "engine/prefs/prefs.h"
#include "sdk/core/voq_log.h"
#include "sdk/webads/day_counter.h"
#include "sdk/webads/web_ad_clock.h"
#include "sdk/webads/web_ad_environment.h"

namespace VOQ {
namespace {

std::string Key(std::string_view name, std::string_view suffix) {
  return std::string(name) + std::string(suffix);
}

std::string Key(int id, std::string_view suffix) {
  return std::to_string(id) + std::string(suffix);
}

}  // namespace

std::string WaterFallH5Helper::GetServerDateString() {
  return WebAdClock::DayStamp();
}

std::string WaterFallH5Helper::GetDeviceLanguage() {
  return WebAdEnvironment::Current().Language();
}

// Names are compared exactly, and the first of two equal ones wins.
const AdScene* WaterFallH5Helper::FindH5Scene(const WaterfallH5Config& config,
                                              std::string_view scene) {
  for (const AdScene& entry : config.adScenes) {
    if (entry.adScene != scene) continue;
    VOQLog::LogSerialize("web-ad scene: ", entry);
    return &entry;
  }
  VOQLog::LogError("no web-ad scene named " + std::string(scene));
  return nullptr;
}

const std::vector<UrlsOrderConfig>* WaterFallH5Helper::GetSceneUrlOrders(
    const WaterfallH5Config& config, std::string_view scene) {
  const AdScene* entry = FindH5Scene(config, scene);
  return entry ? &entry->urlsOrder : nullptr;
}

// The first match wins, so an order with an empty sortType, which serves every country, hides
// those behind it.
const UrlsOrderConfig* WaterFallH5Helper::FindUrlOrderForCountry(
    const std::vector<UrlsOrderConfig>& orders, std::string_view country) {
  for (const UrlsOrderConfig& order : orders)
    if (order.ContainsName(country)) return &order;
  return nullptr;
}

const H5UrlConfig* WaterFallH5Helper::FindH5UrlById(const WaterfallH5Config& config, int id) {
  for (const H5UrlConfig& page : config.urls)
    if (page.id == id) return &page;
  return nullptr;
}

int WaterFallH5Helper::GetSceneUrlPosition(std::string_view scene) {
  return DayCounter::Get(Key(scene, kScenePositionSuffix));
}

void WaterFallH5Helper::SetSceneUrlPosition(std::string_view scene, int index) {
  DayCounter::Set(Key(scene, kScenePositionSuffix), index);
}

int WaterFallH5Helper::GetH5UrlTodayShows(int id) {
  return DayCounter::Get(Key(id, kTodayShowsSuffix));
}

void WaterFallH5Helper::AddH5UrlTodayShow(int id) {
  DayCounter::Add(Key(id, kTodayShowsSuffix));
}

int WaterFallH5Helper::GetH5UrlTotalShows(int id) {
  return engine::PlayerPrefs().GetInt(Key(id, kTotalShowsSuffix), 0);
}

void WaterFallH5Helper::AddH5UrlTotalShow(int id) {
  engine::PlayerPrefs().SetInt(Key(id, kTotalShowsSuffix), GetH5UrlTotalShows(id) + 1);
}

// The first rule that serves the country has the last word: if a "US" rule is at its limit, a
// later rule for every country does not rescue the page. A page with no matching rule is refused.
bool WaterFallH5Helper::IsH5UrlEligible(const H5UrlConfig& page) {
  const WebAdEnvironment& environment = WebAdEnvironment::Current();
  if (page.closeWithoutGAID && environment.AdvertisingId().empty()) {
    VOQLog::Log("web ad " + std::to_string(page.id) + " needs an advertising id");
    return false;
  }
  const std::string country = environment.Country();
  for (const AdLimit& rule : page.activityTimes)
    if (rule.IsNameAllowed(page.id, country)) return rule.IsWithinLimits(page.id);
  return false;
}

// Takes pages in turn. With ids {4, 7, 9} and position 2 it tries 9, then 4, then 7; if 4 is the
// first eligible one, position 1 is stored and the next call starts at 7.
const H5UrlConfig* WaterFallH5Helper::SelectH5Url(const WaterfallH5Config& config,
                                                  std::string_view scene, bool peek) {
  const std::vector<UrlsOrderConfig>* orders = GetSceneUrlOrders(config, scene);
  if (!orders) {
    VOQLog::LogError("web-ad scene " + std::string(scene) + " has no page orders");
    return nullptr;
  }
  const std::string country = WebAdEnvironment::Current().Country();
  VOQLog::Log("web-ad country: " + country);
  const UrlsOrderConfig* order = FindUrlOrderForCountry(*orders, country);
  if (!order) {
    VOQLog::Log("web-ad scene " + std::string(scene) + " has no page order for " + country);
    return nullptr;
  }
  const std::vector<int>& ids = order->sortOrder;
  VOQLog::LogSerialize("web-ad page order: ", ids);
  const int start = GetSceneUrlPosition(scene);
  const int n = static_cast<int>(ids.size());
  // The position is kept per scene, not per order, so it may lie beyond a list that is now
  // shorter; the walk then starts at 0.
  int c = start >= 0 && start < n ? start : 0;
  for (int tried = 0; tried < n; ++tried) {
    const H5UrlConfig* page = FindH5UrlById(config, ids[c]);
    // Moves on before the checks, so a skipped page cannot stall the walk and c already names the
    // following page when it is stored.
    c = c + 1 == n ? 0 : c + 1;
    // An id with no page in the configuration is passed over like an ineligible one.
    if (!page || !IsH5UrlEligible(*page)) continue;
    // A peek leaves the turn where it was, so a later real selection can still take the same page.
    if (!peek) SetSceneUrlPosition(scene, c);
    VOQLog::Log("web-ad scene " + std::string(scene) + " takes page " + std::to_string(page->id) +
                " " + page->friendlyName);
    return page;
  }
  // An empty id list also ends here, as the loop never runs.
  VOQLog::Log("web-ad scene " + std::string(scene) + " has no eligible page");
  return nullptr;
}

}  // namespace VOQ
