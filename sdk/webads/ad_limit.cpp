/*
 * Reads the hour windows of a limit rule and decides whether a page may open under it. On loading,
 * from_json passes the window text to SetRangeStr, which cuts it at '&'; Window cuts each part at
 * '#' and Hour turns each piece into a number, and a bad piece throws out through all of them.
 * Later IsNameAllowed picks the rule for a country, and IsWithinLimits checks it against the
 * stored show counts and the server hour.
 */
#include "sdk/webads/ad_limit.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "sdk/core/voq_log.h"
#include "sdk/net/urls_order_config.h"
#include "sdk/webads/json_member.h"
#include "sdk/webads/waterfall_h5_helper.h"
#include "sdk/webads/web_ad_clock.h"

namespace VOQ {
namespace {

// Spaces at both ends are cut first, because from_chars accepts no leading blanks. The value has
// no range check, so 24 can end a window that runs to midnight.
int Hour(std::string_view piece) {
  while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
  while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // The number must fill the piece: "9h" stops before the end and is refused, as is a value too
  // large for int.
  if (piece.empty() || error != std::errc() || end != piece.data() + piece.size())
    throw std::invalid_argument("hour window piece \"" + std::string(piece) +
                                "\" is not an integer");
  return value;
}

std::vector<int> Window(const std::string_view whole) {
  std::string_view part = whole;
  std::vector<int> window;
  while (true) {
    const size_t hash = part.find('#');
    window.push_back(Hour(part.substr(0, hash)));
    if (hash == std::string_view::npos) break;
    part.remove_prefix(hash + 1);
  }
  // "9" gives one hour and "9#12#15" three; both are refused, so later code finds a start and an
  // end.
  if (window.size() != 2)
    throw std::invalid_argument("hour window \"" + std::string(whole) +
                                "\" does not hold exactly two hours");
  return window;
}

}  // namespace

void AdLimit::SetRangeStr(std::string_view text) {
  if (text.empty()) return;
  // The windows are gathered aside and moved in after the whole text has been read, so a throw
  // leaves hourRanges unchanged.
  std::vector<std::vector<int>> windows;
  while (true) {
    const size_t amp = text.find('&');
    windows.push_back(Window(text.substr(0, amp)));
    if (amp == std::string_view::npos) break;
    text.remove_prefix(amp + 1);
  }
  hourRanges = std::move(windows);
}

bool AdLimit::IsNameAllowed(int id, std::string_view userCountry) const {
  if (country.empty() || SameCountry(country, userCountry)) return true;
  VOQLog::Log("web ad " + std::to_string(id) + ": country \"" + std::string(userCountry) +
              "\" is not the rule's \"" + country + "\"");
  return false;
}

bool AdLimit::IsWithinLimits(int id) const {
  if (dailyH5Limit == kUnlimited && lifeTimeH5Limit == kUnlimited) return true;
  // This read can also write: on a new day DayCounter stores a fresh 0.
  const int today = WaterFallH5Helper::GetH5UrlTodayShows(id);
  // The cap is reached at equality: a limit of 3 allows openings at counts 0, 1 and 2, and a limit
  // of 0 allows none.
  if (dailyH5Limit != kUnlimited && today >= dailyH5Limit) {
    VOQLog::Log("web ad " + std::to_string(id) + ": " + std::to_string(today) +
                " openings today reach the day limit " + std::to_string(dailyH5Limit));
    return false;
  }
  const int total = WaterFallH5Helper::GetH5UrlTotalShows(id);
  if (lifeTimeH5Limit != kUnlimited && total >= lifeTimeH5Limit) {
    VOQLog::Log("web ad " + std::to_string(id) + ": " + std::to_string(total) +
                " openings reach the lifetime limit " + std::to_string(lifeTimeH5Limit));
    return false;
  }
  // A rule without hour windows allows every hour; with windows, the hour must lie in one.
  if (hourRanges.empty()) return true;
  const int hour = WebAdClock::Hour();
  // The end hour is outside: {9, 12} admits 9, 10 and 11. A window matches only when its start is
  // below its end.
  for (const std::vector<int>& window : hourRanges)
    if (window.size() == 2 && window[0] <= hour && hour < window[1]) return true;
  VOQLog::Log("web ad " + std::to_string(id) + ": hour " + std::to_string(hour) +
              " is outside the windows " + nlohmann::json(hourRanges).dump());
  return false;
}

void to_json(nlohmann::json& j, const AdLimit& v) {
  j = nlohmann::json{{"country", v.country},
                     {"hourRanges", v.hourRanges},
                     {"dailyH5Limit", v.dailyH5Limit},
                     {"lifeTimeH5Limit", v.lifeTimeH5Limit}};
}

void from_json(const nlohmann::json& j, AdLimit& v) {
  ReadMember(j, "country", v.country);
  ReadMember(j, "dailyH5Limit", v.dailyH5Limit);
  ReadMember(j, "lifeTimeH5Limit", v.lifeTimeH5Limit);
  // Without a "rangeStr" member the text stays empty, and SetRangeStr then keeps the windows
  // already in v.
  std::string rangeStr;
  ReadMember(j, "rangeStr", rangeStr);
  v.SetRangeStr(rangeStr);
}

}  // namespace VOQ
