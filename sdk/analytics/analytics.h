#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace VOQ {

using StringMap = std::map<std::string, std::string>;

// One element of a key/value argument list: null, text, a number, a truth value or a whole map.
class TrackArg {
 public:
  TrackArg(std::nullptr_t) {}
  TrackArg(const char* text);
  TrackArg(std::string text) : value_(std::move(text)) {}
  TrackArg(std::string_view text) : value_(std::string(text)) {}
  TrackArg(bool b) : value_(std::string(b ? "True" : "False")) {}
  TrackArg(int n) : value_(std::to_string(n)) {}
  TrackArg(long n) : value_(std::to_string(n)) {}
  TrackArg(long long n) : value_(std::to_string(n)) {}
  TrackArg(unsigned n) : value_(std::to_string(n)) {}
  TrackArg(unsigned long n) : value_(std::to_string(n)) {}
  TrackArg(unsigned long long n) : value_(std::to_string(n)) {}
  TrackArg(double x);
  TrackArg(StringMap map) : value_(std::move(map)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  const StringMap* Map() const { return std::get_if<StringMap>(&value_); }
  // The element as text: a map as its JSON object.
  std::string Text() const;

 private:
  std::variant<std::monostate, std::string, StringMap> value_;
};

using TrackArgs = std::vector<TrackArg>;

// The single entry of every analytics event of the game and the SDK. Each call becomes one event
// of the event store, queued for the next batch (Track) or sent at once (TrackImmediately). The
// short forms fill value "", id 0, status 1 and msg "". Main thread.
class Analytics {
 public:
  // Written for a null value of a key/value list.
  static constexpr std::string_view kNullText = "null";

  // Key/value list: key, value, key, value... A null key skips its pair, a null value becomes
  // kNullText. A single map element is the info itself, any other single element gives no info,
  // and an odd length of three or more records nothing.
  static void Track(std::string_view eventName, const TrackArgs& pairs);
  static void Track(std::string_view eventName, std::initializer_list<TrackArg> pairs) {
    Track(eventName, TrackArgs(pairs));
  }
  static void Track(std::string_view eventName);
  static void Track(std::string_view eventName, std::string_view infoJson);
  static void Track(std::string_view eventName, const StringMap& info);
  static void Track(std::string_view eventName, int id, std::string_view value, int status,
                    std::string_view msg, const StringMap& info);
  static void Track(std::string_view eventName, int id, std::string_view value, int status,
                    std::string_view msg, std::string_view infoJson);

  // The same forms, sent at once; queued like Track while the track-throttle flag is set.
  static void TrackImmediately(std::string_view eventName, const TrackArgs& pairs);
  static void TrackImmediately(std::string_view eventName, std::initializer_list<TrackArg> pairs) {
    TrackImmediately(eventName, TrackArgs(pairs));
  }
  static void TrackImmediately(std::string_view eventName);
  static void TrackImmediately(std::string_view eventName, std::string_view infoJson);
  static void TrackImmediately(std::string_view eventName, const StringMap& info);
  static void TrackImmediately(std::string_view eventName, int id, std::string_view value,
                               int status, std::string_view msg, const StringMap& info);
  static void TrackImmediately(std::string_view eventName, int id, std::string_view value,
                               int status, std::string_view msg, std::string_view infoJson);

  // An AppsFlyer in-app event with these values.
  static void AFTrack(std::string_view eventName, const StringMap& values = {});

  // Replaces the strategy id that every stored event carries, only while it is still the default.
  static void UpdateStrategyID(std::string_view id);
  static std::string GetStrategyID();

  // Where the track-throttle flag is read (the SDK's start-up chain installs its own); null
  // means never throttled.
  static void SetTrackThrottleSource(std::function<bool()> isTrackThrottle);
  static bool IsTrackThrottle();

  // Session events, queued.
  static void TrackAppStart();
  static void TrackSessionStart();
  static void TrackSessionEnd(std::string_view sessionStartMillis);

  // Names, value texts and info keys of the session events.
  static constexpr std::string_view kAppStartEvent = "app_start";
  static constexpr std::string_view kSessionStartEvent = "session_start";
  static constexpr std::string_view kSessionEndEvent = "session_end";
  static constexpr std::string_view kUniqueIdKey = "uuid";
  static constexpr std::string_view kEndMillisKey = "end_time";
  static constexpr std::string_view kStartMillisKey = "start_time";
};

// Event names of the web ads: the entrance's show, a page's opening and one per page event.
struct H5AnalyticsTrackDef {
  static constexpr std::string_view h5ad_show = "h5ad_show";
  static constexpr std::string_view h5ad_open = "h5ad_open";
  static constexpr std::string_view h5ad_close = "h5ad_close";
  static constexpr std::string_view h5ad_page_start = "h5ad_page_start";
  static constexpr std::string_view h5ad_page_finish = "h5ad_page_finish";
  static constexpr std::string_view h5ad_page_error = "h5ad_page_error";
  static constexpr std::string_view h5ad_page_click = "h5ad_page_click";
  static constexpr std::string_view h5ad_page_jump = "h5ad_page_jump";
  static constexpr std::string_view h5ad_page_store_jump = "h5ad_page_store_jump";
  static constexpr std::string_view h5ad_page_refresh = "h5ad_page_refresh";
  static constexpr std::string_view h5ad_stay_show = "h5ad_stay_show";
  static constexpr std::string_view h5ad_stay_click = "h5ad_stay_click";
  static constexpr std::string_view h5ad_stay_dismiss = "h5ad_stay_dismiss";
  static constexpr std::string_view h5ad_double_show = "h5ad_double_show";
  static constexpr std::string_view h5ad_double_go_click = "h5ad_double_go_click";
  static constexpr std::string_view h5ad_double_give_up_click = "h5ad_double_give_up_click";

  // The record's own (int, string) pair.
  int id = 0;
  std::string name;
};

}  // namespace VOQ
