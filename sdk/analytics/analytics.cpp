/*
 * Funnels the many forms of Track and TrackImmediately into one call on BigDataManager's queue.
 * The short forms fill in defaults, key/value lists are first checked and turned into info text,
 * and the immediate forms read the throttle flag to decide whether the event may skip the batch.
 * The session events build on the same path with fixed ids and a unique id in their info.
 * AppsFlyer events are the exception: they go straight to the current platform's AppsFlyer object.
 * The only state held here is the function that supplies the throttle flag.
 */
#include "sdk/analytics/analytics.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "sdk/analytics/appsflyer_sdk.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/analytics/event_info_text.h"
#include "sdk/core/sdk_platform.h"
#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

// A null of this type selects the Store overload that takes a map pointer, and stands for an event
// without info.
constexpr const StringMap* kNoInfo = nullptr;

// Created on first use, so it is ready even if another file's static initialiser asks for it. The
// setter and the reader share the one function through the returned reference.
std::function<bool()>& TrackThrottleSource() {
  static std::function<bool()> source;
  return source;
}

std::string Dump(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The info a key/value list gives, or nullopt when it records nothing. A list of one element
// that is not a map gives an event without info.
std::optional<EventInfoText> ReadPairs(const TrackArgs& pairs) {
  EventInfoText info;
  if (pairs.size() == 1) {
    if (const StringMap* map = pairs.front().Map())
      for (const auto& [key, text] : *map) info.Add(key, text);
    return info;
  }
  // An odd list cannot be paired up, so the caller drops the whole event. For {"a", 1, "b"}
  // nothing is recorded, while an empty list passes and gives an event with empty info.
  if (pairs.size() % 2 != 0) return std::nullopt;
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    // Skips the value along with its key, so the pairs after it stay aligned: {null, 1, "b", 2}
    // leaves only b = 2.
    if (pairs[i].IsNull()) continue;
    const std::string key = pairs[i].Text();
    const TrackArg& value = pairs[i + 1];
    // Add returning false marks a key that is already there; it costs a warning, not the event.
    if (!info.Add(key, value.IsNull() ? std::string(Analytics::kNullText) : value.Text()))
      VOQLog::LogWarning("Analytics: repeated key " + key + " ignored");
  }
  return info;
}

void Store(std::string_view name, int id, std::string_view value, int status, std::string_view msg,
           const StringMap* info, bool immediate) {
  // The id and the value change places here: Store takes the id first, Enqueue the value first.
  BigDataManager::getInstance()->Enqueue(name, value, id, status, msg, info, immediate);
}

void Store(std::string_view name, int id, std::string_view value, int status, std::string_view msg,
           std::string_view infoJson, bool immediate) {
  BigDataManager::getInstance()->Enqueue(name, value, id, status, msg, infoJson, immediate);
}

void StorePairs(std::string_view name, const TrackArgs& pairs, bool immediate) {
  std::optional<EventInfoText> info = ReadPairs(pairs);
  if (!info) {
    VOQLog::LogError("Analytics: " + std::string(name) + " has an odd key/value list; dropped");
    return;
  }
  BigDataManager::getInstance()->Enqueue(name, "", 0, 1, "", std::move(*info), immediate);
}

bool SendAtOnce() {
  // Asked anew for each immediate event, so a change of the flag counts from the next event on.
  return !Analytics::IsTrackThrottle();
}

StringMap UniqueIdInfo() {
  return {{std::string(Analytics::kUniqueIdKey), Utils::getuuId()}};
}

}  // namespace

TrackArg::TrackArg(const char* text) {
  // A null pointer leaves the variant in its empty state, which IsNull reports; building a
  // std::string from it would be undefined behaviour.
  if (text) value_ = std::string(text);
}

TrackArg::TrackArg(double x) {
  char text[32];
  // to_chars ignores the locale and writes the shortest text that reads back as the same double,
  // so 0.1 gives "0.1" and 2.0 gives "2". It adds no terminating zero, hence the string is cut at
  // end.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, x);
  value_ = ec == std::errc() ? std::string(text, end) : std::string();
}

std::string TrackArg::Text() const {
  if (const std::string* text = std::get_if<std::string>(&value_)) return *text;
  if (const StringMap* map = Map()) {
    return Dump(nlohmann::ordered_json(*map));
  }
  // Only null gets here. It reads as empty text, so callers that need to tell it from an empty
  // string must ask IsNull first.
  return {};
}

void Analytics::Track(std::string_view eventName, const TrackArgs& pairs) {
  StorePairs(eventName, pairs, false);
}

void Analytics::Track(std::string_view eventName) {
  Store(eventName, 0, "", 1, "", kNoInfo, false);
}

void Analytics::Track(std::string_view eventName, std::string_view infoJson) {
  Store(eventName, 0, "", 1, "", infoJson, false);
}

void Analytics::Track(std::string_view eventName, const StringMap& info) {
  Store(eventName, 0, "", 1, "", &info, false);
}

void Analytics::Track(std::string_view eventName, int id, std::string_view value, int status,
                      std::string_view msg, const StringMap& info) {
  Store(eventName, id, value, status, msg, &info, false);
}

void Analytics::Track(std::string_view eventName, int id, std::string_view value, int status,
                      std::string_view msg, std::string_view infoJson) {
  Store(eventName, id, value, status, msg, infoJson, false);
}

void Analytics::TrackImmediately(std::string_view eventName, const TrackArgs& pairs) {
  StorePairs(eventName, pairs, SendAtOnce());
}

void Analytics::TrackImmediately(std::string_view eventName) {
  Store(eventName, 0, "", 1, "", kNoInfo, SendAtOnce());
}

void Analytics::TrackImmediately(std::string_view eventName, std::string_view infoJson) {
  Store(eventName, 0, "", 1, "", infoJson, SendAtOnce());
}

void Analytics::TrackImmediately(std::string_view eventName, const StringMap& info) {
  Store(eventName, 0, "", 1, "", &info, SendAtOnce());
}

void Analytics::TrackImmediately(std::string_view eventName, int id, std::string_view value,
                                 int status, std::string_view msg, const StringMap& info) {
  Store(eventName, id, value, status, msg, &info, SendAtOnce());
}

void Analytics::TrackImmediately(std::string_view eventName, int id, std::string_view value,
                                 int status, std::string_view msg, std::string_view infoJson) {
  Store(eventName, id, value, status, msg, infoJson, SendAtOnce());
}

void Analytics::AFTrack(std::string_view eventName, const StringMap& values) {
  // The current platform must already have its AppsFlyer object, since the pointer is used without
  // a check.
  SdkPlatform::Current().appsFlyer->LogEvent(eventName, values);
}

void Analytics::UpdateStrategyID(std::string_view id) {
  BigDataManager::getInstance()->UpdateStrategyId(id);
}

std::string Analytics::GetStrategyID() {
  return BigDataManager::getInstance()->strategyId();
}

void Analytics::SetTrackThrottleSource(std::function<bool()> isTrackThrottle) {
  TrackThrottleSource() = std::move(isTrackThrottle);
}

bool Analytics::IsTrackThrottle() {
  const std::function<bool()>& source = TrackThrottleSource();
  // The first test covers an unset source, which counts as not throttled; calling an empty
  // std::function would throw.
  return source && source();
}

void Analytics::TrackAppStart() {
  const StringMap info = UniqueIdInfo();
  Track(kAppStartEvent, 4, kAppStartEvent, 1, "", info);
}

void Analytics::TrackSessionStart() {
  const StringMap info = UniqueIdInfo();
  Track(kSessionStartEvent, 8, kSessionStartEvent, 1, "", info);
}

// The end is taken from the clock at this call, while the start is the caller's text, stored
// unchanged. The two only give a session length if the caller took the start in milliseconds from
// the same clock.
void Analytics::TrackSessionEnd(std::string_view sessionStartMillis) {
  StringMap info = UniqueIdInfo();
  info[std::string(kEndMillisKey)] = std::to_string(Utils::ToMilliseconds(Utils::LocalNow()));
  info[std::string(kStartMillisKey)] = std::string(sessionStartMillis);
  Track(kSessionEndEvent, 9, kSessionEndEvent, 1, "", info);
}

}  // namespace VOQ
