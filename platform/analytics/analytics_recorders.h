#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/analytics_file_sink.h"
#include "sdk/analytics/analytics_vendors.h"

namespace platform {

// Firebase Analytics stand-in: keeps every event and user property, and writes each as a line
// "firebase event <name> <parameters as JSON>" / "firebase property <name> <value as JSON>" to
// the sink when one is given. Any thread.
class FirebaseRecorder final : public VOQ::FirebaseAnalyticsSdk {
 public:
  struct Event {
    std::string name;
    VOQ::FirebaseParameters parameters;
  };

  explicit FirebaseRecorder(std::shared_ptr<AnalyticsFileSink> sink = nullptr)
      : sink_(std::move(sink)) {}

  void LogEvent(std::string_view name, const VOQ::FirebaseParameters& parameters) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;

  std::vector<Event> events() const;
  std::map<std::string, std::string> userProperties() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Event> events_;
  std::map<std::string, std::string> properties_;
  std::shared_ptr<AnalyticsFileSink> sink_;
};

// AppsFlyer stand-in: keeps in-app events and ad revenue, written to the sink as
// "appsflyer event <name> <values as JSON>" and "appsflyer revenue <record as JSON>". Any thread.
class AppsFlyerRecorder final : public VOQ::AppsFlyerSdk {
 public:
  struct Event {
    std::string name;
    std::map<std::string, std::string> values;
  };
  struct Revenue {
    std::string mediationNetwork;
    std::string monetizationNetwork;
    std::string currency;
    double revenue = 0;
    std::map<std::string, std::string> details;
  };

  explicit AppsFlyerRecorder(std::shared_ptr<AnalyticsFileSink> sink = nullptr)
      : sink_(std::move(sink)) {}

  void LogEvent(std::string_view name, const std::map<std::string, std::string>& values) override;
  void LogAdRevenue(std::string_view mediationNetwork, std::string_view monetizationNetwork,
                    std::string_view currency, double revenue,
                    const std::map<std::string, std::string>& details) override;

  std::vector<Event> events() const;
  std::vector<Revenue> revenues() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Event> events_;
  std::vector<Revenue> revenues_;
  std::shared_ptr<AnalyticsFileSink> sink_;
};

}  // namespace platform
