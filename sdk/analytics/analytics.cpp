#include "sdk/analytics/analytics.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "sdk/analytics/appsflyer_sdk.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/core/sdk_platform.h"
#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

constexpr const StringMap* kNoInfo = nullptr;

std::function<bool()>& TrackThrottleSource() {
  static std::function<bool()> source;
  return source;
}

// What a key/value list records: nothing (`record` false), an event without info (no text), or
// an event with the info written as a JSON object in the list's order.
struct PairsInfo {
  bool record = true;
  std::optional<std::string> infoJson;
};

std::string Dump(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

PairsInfo ReadPairs(const TrackArgs& pairs) {
  if (pairs.size() == 1) {
    const StringMap* map = pairs.front().Map();
    if (!map) return {true, std::nullopt};
    return {true, Dump(nlohmann::ordered_json(*map))};
  }
  if (pairs.size() % 2 != 0) return {false, std::nullopt};
  nlohmann::ordered_json info = nlohmann::ordered_json::object();
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    if (pairs[i].IsNull()) continue;
    const std::string key = pairs[i].Text();
    if (info.contains(key)) {
      VOQLog::LogWarning("Analytics: repeated key " + key + " ignored");
      continue;
    }
    const TrackArg& value = pairs[i + 1];
    info[key] = value.IsNull() ? std::string(Analytics::kNullText) : value.Text();
  }
  return {true, Dump(info)};
}

void Store(std::string_view name, int id, std::string_view value, int status, std::string_view msg,
           const StringMap* info, bool immediate) {
  BigDataManager::getInstance()->Enqueue(name, value, id, status, msg, info, immediate);
}

void Store(std::string_view name, int id, std::string_view value, int status, std::string_view msg,
           std::string_view infoJson, bool immediate) {
  BigDataManager::getInstance()->Enqueue(name, value, id, status, msg, infoJson, immediate);
}

void StorePairs(std::string_view name, const TrackArgs& pairs, bool immediate) {
  const PairsInfo read = ReadPairs(pairs);
  if (!read.record) {
    VOQLog::LogError("Analytics: " + std::string(name) + " has an odd key/value list; dropped");
    return;
  }
  if (read.infoJson) {
    Store(name, 0, "", 1, "", *read.infoJson, immediate);
  } else {
    Store(name, 0, "", 1, "", kNoInfo, immediate);
  }
}

bool SendAtOnce() {
  return !Analytics::IsTrackThrottle();
}

StringMap UniqueIdInfo() {
  return {{std::string(Analytics::kUniqueIdKey), Utils::getuuId()}};
}

}  // namespace

TrackArg::TrackArg(const char* text) {
  if (text) value_ = std::string(text);
}

TrackArg::TrackArg(double x) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, x);
  value_ = ec == std::errc() ? std::string(text, end) : std::string();
}

std::string TrackArg::Text() const {
  if (const std::string* text = std::get_if<std::string>(&value_)) return *text;
  if (const StringMap* map = Map()) {
    return Dump(nlohmann::ordered_json(*map));
  }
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

void Analytics::TrackSessionEnd(std::string_view sessionStartMillis) {
  StringMap info = UniqueIdInfo();
  info[std::string(kEndMillisKey)] = std::to_string(Utils::ToMilliseconds(Utils::LocalNow()));
  info[std::string(kStartMillisKey)] = std::string(sessionStartMillis);
  Track(kSessionEndEvent, 9, kSessionEndEvent, 1, "", info);
}

}  // namespace VOQ
