/*
 * Keeps analytics calls in memory for reading back and, when a sink was given, writes each as a
 * line of text. Both recorders work the same way: a call is stored under the recorder's own mutex,
 * and its JSON line goes to the sink after that mutex is released, so file writing doesn't hold up
 * readers. The getters return copies taken under the mutex, so a caller can walk the result while
 * other threads go on recording.
 */
#include "platform/analytics/analytics_recorders.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <variant>

namespace platform {
namespace {

// Indent -1 keeps the JSON on one line, and the replace handler puts U+FFFD in place of invalid
// UTF-8, where the default handler would throw.
std::string Dump(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json ParametersJson(const VOQ::FirebaseParameters& parameters) {
  // Starting from an empty object makes an event without parameters print {} and not null.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  // The init-capture gives the lambda its own name for the structured binding, which a C++17
  // lambda can't capture directly.
  for (const auto& [key, value] : parameters)
    std::visit([&, &k = key](const auto& v) { object[k] = v; }, value);
  return object;
}

}  // namespace

void FirebaseRecorder::LogEvent(std::string_view name, const VOQ::FirebaseParameters& parameters) {
  {
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), parameters});
  }
  if (sink_)
    sink_->WriteLine("firebase event " + std::string(name) + " " +
                     Dump(ParametersJson(parameters)));
}

void FirebaseRecorder::SetUserProperty(std::string_view name, std::string_view value) {
  {
    std::lock_guard lock(mutex_);
    // Setting a property again replaces its value here, while the sink gets a line for each call.
    properties_[std::string(name)] = std::string(value);
  }
  if (sink_)
    sink_->WriteLine("firebase property " + std::string(name) + " " +
                     Dump(nlohmann::ordered_json(value)));
}

std::vector<FirebaseRecorder::Event> FirebaseRecorder::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::map<std::string, std::string> FirebaseRecorder::userProperties() const {
  std::lock_guard lock(mutex_);
  return properties_;
}

void AppsFlyerRecorder::LogEvent(std::string_view name,
                                 const std::map<std::string, std::string>& values) {
  {
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), values});
  }
  if (sink_)
    sink_->WriteLine("appsflyer event " + std::string(name) + " " +
                     Dump(nlohmann::ordered_json(values)));
}

void AppsFlyerRecorder::LogAdRevenue(std::string_view mediationNetwork,
                                     std::string_view monetizationNetwork,
                                     std::string_view currency, double revenue,
                                     const std::map<std::string, std::string>& details) {
  Revenue record{std::string(mediationNetwork), std::string(monetizationNetwork),
                 std::string(currency), revenue, details};
  // Built before the move below, which leaves the strings and map of record in an unspecified
  // state.
  const nlohmann::ordered_json line = {{"mediation", record.mediationNetwork},
                                       {"network", record.monetizationNetwork},
                                       {"currency", record.currency},
                                       {"revenue", record.revenue},
                                       {"details", record.details}};
  {
    std::lock_guard lock(mutex_);
    revenues_.push_back(std::move(record));
  }
  if (sink_) sink_->WriteLine("appsflyer revenue " + Dump(line));
}

std::vector<AppsFlyerRecorder::Event> AppsFlyerRecorder::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<AppsFlyerRecorder::Revenue> AppsFlyerRecorder::revenues() const {
  std::lock_guard lock(mutex_);
  return revenues_;
}

}  // namespace platform
