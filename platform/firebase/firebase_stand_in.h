#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/analytics_file_sink.h"
#include "platform/vendors/callback_thread.h"
#include "sdk/analytics/firebase_sdk.h"

namespace platform {

// How the Firebase stand-in answers.
struct FirebaseStandInSettings {
  VOQ::FirebaseDependencyStatus dependencyStatus = VOQ::FirebaseDependencyStatus::Available;
  // Empty: the instance-id task fails.
  std::string instanceId = "fb-instance-00000001";
  // Delivered once the messaging handlers are installed while token registration on init is on;
  // empty: no token then.
  std::string token = "fcm-stand-in-token-00000001";
  bool tokenRegistrationOnInit = true;
  bool topicFails = false;
  bool permissionGranted = true;
};

// Firebase on this machine. Analytics: keeps every event and user property, and writes each as a
// line "firebase event <name> <parameters as JSON>" / "firebase property <name> <value as JSON>"
// to the sink when one is given. App and messaging: answers every task and delivers tokens and
// messages on its own callback thread, as the real SDK does. Tests deliver further tokens and
// messages with DeliverToken and DeliverMessage, then Flush to have every answer handed over.
// Any thread.
class FirebaseStandIn final : public VOQ::FirebaseSdk {
 public:
  struct Event {
    std::string name;
    VOQ::FirebaseParameters parameters;
  };

  explicit FirebaseStandIn(FirebaseStandInSettings settings = {},
                           std::shared_ptr<AnalyticsFileSink> sink = nullptr)
      : settings_(std::move(settings)), sink_(std::move(sink)) {}

  void LogEvent(std::string_view name, const VOQ::FirebaseParameters& parameters) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void CheckAndFixDependencies(std::function<void(VOQ::FirebaseDependencyStatus)> done) override;
  void GetAnalyticsInstanceId(
      std::function<void(const VOQ::FirebaseTaskResult&, const std::string&)> done) override;
  void SetMessagingHandlers(std::function<void(const std::string&)> onToken,
                            std::function<void(const VOQ::FirebaseMessage&)> onMessage) override;
  void ClearMessagingHandlers() override;
  void SubscribeToTopic(const std::string& topic, TaskDone done) override;
  void RequestNotificationPermission(TaskDone done) override;
  bool TokenRegistrationOnInitEnabled() const override;
  void SetTokenRegistrationOnInitEnabled(bool enabled) override;

  // A new push token, or a message, for the installed handlers (dropped while none are).
  void DeliverToken(const std::string& token);
  void DeliverMessage(const VOQ::FirebaseMessage& message);
  // Returns once every answer and delivery so far was handed to its callback.
  void Flush() { thread_.Flush(); }

  std::vector<Event> events() const;
  std::map<std::string, std::string> userProperties() const;
  bool messagingHandlersInstalled() const;
  std::vector<std::string> topics() const;
  int permissionRequests() const;

 private:
  FirebaseStandInSettings settings_;
  const std::shared_ptr<AnalyticsFileSink> sink_;
  mutable std::mutex mutex_;
  std::vector<Event> events_;
  std::map<std::string, std::string> properties_;
  std::function<void(const std::string&)> onToken_;
  std::function<void(const VOQ::FirebaseMessage&)> onMessage_;
  std::vector<std::string> topics_;
  int permissionRequests_ = 0;
  // Last member: ends (running what is queued) before the state the jobs use.
  CallbackThread thread_;
};

}  // namespace platform
