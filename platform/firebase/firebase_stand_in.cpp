/*
 * Records analytics calls in memory, and in the sink if there is one, and answers Firebase tasks
 * from the settings through jobs on a callback thread. mutex_ guards the recorded state, the
 * handlers and the token registration switch; it is released before a handler or the sink is
 * called. Token and message deliveries look up their handler when the job runs, not when it is
 * posted. Flush therefore has to come before checking what the callbacks received.
 */
#include "platform/firebase/firebase_stand_in.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <variant>

namespace platform {
namespace {

// A default-made result stands for success, so only failure and cancellation set a state.
VOQ::FirebaseTaskResult Completed() {
  return {};
}

VOQ::FirebaseTaskResult Faulted(std::string code, std::string message) {
  VOQ::FirebaseTaskResult result;
  result.state = VOQ::FirebaseTaskResult::State::Faulted;
  result.errors.push_back({std::move(code), std::move(message)});
  return result;
}

// An indent of -1 keeps the JSON on one line, as the line-based sink needs. Invalid UTF-8 is
// replaced instead of making dump throw.
std::string OneLine(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json ParametersJson(const VOQ::FirebaseParameters& parameters) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parameters)
    std::visit([&, &k = key](const auto& v) { object[k] = v; }, value);
  return object;
}

}  // namespace

void FirebaseStandIn::LogEvent(std::string_view name, const VOQ::FirebaseParameters& parameters) {
  {
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), parameters});
  }
  if (sink_)
    sink_->WriteLine("firebase event " + std::string(name) + " " +
                     OneLine(ParametersJson(parameters)));
}

void FirebaseStandIn::SetUserProperty(std::string_view name, std::string_view value) {
  {
    std::lock_guard lock(mutex_);
    // A later value for the same name replaces the earlier one, though the sink gets a line for
    // both.
    properties_[std::string(name)] = std::string(value);
  }
  if (sink_)
    sink_->WriteLine("firebase property " + std::string(name) + " " +
                     OneLine(nlohmann::ordered_json(value)));
}

void FirebaseStandIn::CheckAndFixDependencies(
    std::function<void(VOQ::FirebaseDependencyStatus)> done) {
  // The answer is copied into the job when the call is made, so the job need not read settings_
  // from the callback thread.
  thread_.Post([status = settings_.dependencyStatus, done = std::move(done)] {
    if (done) done(status);
  });
}

void FirebaseStandIn::GetAnalyticsInstanceId(
    std::function<void(const VOQ::FirebaseTaskResult&, const std::string&)> done) {
  thread_.Post([id = settings_.instanceId, done = std::move(done)] {
    if (!done) return;
    // An empty id in the settings is how a failing task is chosen.
    if (id.empty())
      done(Faulted("Unknown", "no analytics instance id"), "");
    else
      done(Completed(), id);
  });
}

void FirebaseStandIn::SetMessagingHandlers(
    std::function<void(const std::string&)> onToken,
    std::function<void(const VOQ::FirebaseMessage&)> onMessage) {
  bool deliverToken = false;
  {
    std::lock_guard lock(mutex_);
    onToken_ = std::move(onToken);
    onMessage_ = std::move(onMessage);
    // Decided under the lock because the switch can change from another thread. The token itself
    // is never changed after construction, so it can be read after the lock ends.
    deliverToken = settings_.tokenRegistrationOnInit && !settings_.token.empty();
  }
  // Posted after the handlers are stored, so the job finds them. Installing handlers again
  // delivers the token again.
  if (deliverToken) DeliverToken(settings_.token);
}

// A delivery still queued at this point finds no handler when it runs and is dropped.
void FirebaseStandIn::ClearMessagingHandlers() {
  std::lock_guard lock(mutex_);
  onToken_ = nullptr;
  onMessage_ = nullptr;
}

void FirebaseStandIn::SubscribeToTopic(const std::string& topic, TaskDone done) {
  {
    std::lock_guard lock(mutex_);
    // Recorded even when the settings make the subscription fail, and repeated topics are kept.
    topics_.push_back(topic);
  }
  thread_.Post([fails = settings_.topicFails, done = std::move(done)] {
    if (done) done(fails ? Faulted("InvalidArgument", "topic refused") : Completed());
  });
}

void FirebaseStandIn::RequestNotificationPermission(TaskDone done) {
  {
    std::lock_guard lock(mutex_);
    ++permissionRequests_;
  }
  thread_.Post([granted = settings_.permissionGranted, done = std::move(done)] {
    if (!done) return;
    VOQ::FirebaseTaskResult result;
    // A refusal is reported as a cancelled task, not a faulted one.
    if (!granted) result.state = VOQ::FirebaseTaskResult::State::Cancelled;
    done(result);
  });
}

bool FirebaseStandIn::TokenRegistrationOnInitEnabled() const {
  std::lock_guard lock(mutex_);
  return settings_.tokenRegistrationOnInit;
}

void FirebaseStandIn::SetTokenRegistrationOnInitEnabled(bool enabled) {
  // Changes only what the next SetMessagingHandlers call does; switching it on delivers no token
  // by itself.
  std::lock_guard lock(mutex_);
  settings_.tokenRegistrationOnInit = enabled;
}

void FirebaseStandIn::DeliverToken(const std::string& token) {
  thread_.Post([this, token] {
    std::function<void(const std::string&)> handler;
    {
      std::lock_guard lock(mutex_);
      // The handler is copied so that it runs without the lock and may itself call methods that
      // take mutex_, such as ClearMessagingHandlers.
      handler = onToken_;
    }
    if (handler) handler(token);
  });
}

void FirebaseStandIn::DeliverMessage(const VOQ::FirebaseMessage& message) {
  thread_.Post([this, message] {
    std::function<void(const VOQ::FirebaseMessage&)> handler;
    {
      std::lock_guard lock(mutex_);
      handler = onMessage_;
    }
    if (handler) handler(message);
  });
}

// This and the other list getters return copies, so the caller can walk the result while other
// threads keep recording.
std::vector<FirebaseStandIn::Event> FirebaseStandIn::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::map<std::string, std::string> FirebaseStandIn::userProperties() const {
  std::lock_guard lock(mutex_);
  return properties_;
}

bool FirebaseStandIn::messagingHandlersInstalled() const {
  std::lock_guard lock(mutex_);
  // Judged by the token handler alone, which is set and cleared together with the message one.
  return static_cast<bool>(onToken_);
}

std::vector<std::string> FirebaseStandIn::topics() const {
  std::lock_guard lock(mutex_);
  return topics_;
}

int FirebaseStandIn::permissionRequests() const {
  std::lock_guard lock(mutex_);
  return permissionRequests_;
}

}  // namespace platform
