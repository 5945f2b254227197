#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace VOQ {

// A Firebase event parameter: text or a number.
using FirebaseParameter = std::variant<std::string, double>;
using FirebaseParameters = std::map<std::string, FirebaseParameter>;

// What Firebase's dependency check answers.
enum class FirebaseDependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

std::string_view FirebaseDependencyStatusName(FirebaseDependencyStatus status);

// How one of Firebase's asynchronous tasks ended.
struct FirebaseTaskResult {
  enum class State { Completed, Cancelled, Faulted };
  struct Error {
    // Firebase's error code name; empty for an error that is not Firebase's own.
    std::string firebaseCode;
    std::string message;
  };

  State state = State::Completed;
  // The inner errors of a faulted task.
  std::vector<Error> errors;
};

// A received push message.
struct FirebaseMessage {
  struct Notification {
    std::string title;
    std::string body;
  };

  std::string from;
  std::string link;
  std::optional<Notification> notification;
  // The data entries, in the order the message carries them.
  std::vector<std::pair<std::string, std::string>> data;
  // The message was the one the player tapped to open the app.
  bool notificationOpened = false;
};

// Firebase as the SDK calls it (SdkPlatform::firebase): analytics events and user properties, the
// app's dependency check and analytics instance id, and push messaging. Every task answer and
// every messaging callback may arrive on any thread; the Firebase adapter moves them to the main
// thread. Calls are made on the main thread.
class FirebaseSdk {
 public:
  using TaskDone = std::function<void(const FirebaseTaskResult&)>;

  virtual ~FirebaseSdk() = default;

  // Analytics.
  virtual void LogEvent(std::string_view name, const FirebaseParameters& parameters) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;

  // The app.
  virtual void CheckAndFixDependencies(std::function<void(FirebaseDependencyStatus)> done) = 0;
  // The analytics app instance id; empty when the task failed.
  virtual void GetAnalyticsInstanceId(
      std::function<void(const FirebaseTaskResult&, const std::string& id)> done) = 0;

  // Messaging. SetMessagingHandlers installs the handlers; a second call replaces them. Clear
  // removes them.
  virtual void SetMessagingHandlers(std::function<void(const std::string& token)> onToken,
                                    std::function<void(const FirebaseMessage&)> onMessage) = 0;
  virtual void ClearMessagingHandlers() = 0;
  virtual void SubscribeToTopic(const std::string& topic, TaskDone done) = 0;
  virtual void RequestNotificationPermission(TaskDone done) = 0;
  // Messaging's automatic token registration at start.
  virtual bool TokenRegistrationOnInitEnabled() const = 0;
  virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
};

}  // namespace VOQ
