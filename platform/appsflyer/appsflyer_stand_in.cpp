/*
 * Answers AppsFlyer calls locally: events and ad revenue are stored and logged, while conversion
 * data and invite links come back through a receiver on the callback thread. A conversion request
 * is answered by itself only if InitSdk with a key and then StartSdk came before it; otherwise its
 * receiver is just remembered for a later DeliverConversionData or DeliverConversionFailure. One
 * mutex guards the changing state and is released before the sink is written or a job is posted,
 * and receivers are called without it.
 */
#include "platform/appsflyer/appsflyer_stand_in.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

namespace platform {
namespace {

// An unset variable and an empty one both come back as an empty string. The copy into std::string
// gives getenv the terminating zero that a string_view doesn't promise.
std::string Variable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value ? std::string(value) : std::string();
}

// Query text of the invite parameters: key=value joined by '&', characters outside the unreserved
// set percent-encoded.
std::string Query(const std::map<std::string, std::string>& parameters) {
  auto encode = [](const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Going byte by byte as unsigned char keeps isalnum defined and the shift below within 0 to 15
    // for bytes above 127.
    for (const unsigned char c : text) {
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
        out += static_cast<char>(c);
      } else {
        // High four bits first, then the low four: a space, 0x20, becomes %20, and a two-byte
        // UTF-8 character becomes two such groups.
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
    return out;
  };
  std::string query;
  // Pairs come out in the map's key order, so equal parameters give equal text: {"a": "x y", "b":
  // "1&2"} becomes a=x%20y&b=1%262.
  for (const auto& [key, value] : parameters) {
    if (!query.empty()) query += '&';
    query += encode(key) + "=" + encode(value);
  }
  return query;
}

std::string OneLine(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

AppsFlyerStandInSettings AppsFlyerStandInSettings::FromEnvironment() {
  AppsFlyerStandInSettings settings;
  // Only a non-empty variable replaces the default organic answer. The error below needs no such
  // test, since its default is already empty.
  if (std::string data = Variable(kConversionDataVariable); !data.empty())
    settings.conversionData = std::move(data);
  settings.conversionError = Variable(kConversionErrorVariable);
  return settings;
}

void AppsFlyerStandIn::LogEvent(std::string_view name,
                                const std::map<std::string, std::string>& values) {
  {
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), values});
  }
  if (sink_)
    sink_->WriteLine("appsflyer event " + std::string(name) + " " +
                     OneLine(nlohmann::ordered_json(values)));
}

void AppsFlyerStandIn::LogAdRevenue(std::string_view mediationNetwork,
                                    std::string_view monetizationNetwork, std::string_view currency,
                                    double revenue,
                                    const std::map<std::string, std::string>& details) {
  Revenue record{std::string(mediationNetwork), std::string(monetizationNetwork),
                 std::string(currency), revenue, details};
  // Reads record, so it has to come before the move into revenues_.
  const nlohmann::ordered_json line = {{"mediation", record.mediationNetwork},
                                       {"network", record.monetizationNetwork},
                                       {"currency", record.currency},
                                       {"revenue", record.revenue},
                                       {"details", record.details}};
  {
    std::lock_guard lock(mutex_);
    revenues_.push_back(std::move(record));
  }
  if (sink_) sink_->WriteLine("appsflyer revenue " + OneLine(line));
}

void AppsFlyerStandIn::SetIsDebug(bool debug) {
  std::lock_guard lock(mutex_);
  debug_ = debug;
}

void AppsFlyerStandIn::InitSdk(const std::string& devKey, const std::string& appId) {
  std::lock_guard lock(mutex_);
  devKey_ = devKey;
  appId_ = appId;
}

void AppsFlyerStandIn::StartSdk() {
  std::lock_guard lock(mutex_);
  // Starting without a developer key leaves the SDK not started. The key is looked at only here,
  // so a later InitSdk doesn't change started_ until StartSdk is called again.
  started_ = !devKey_.empty();
}

void AppsFlyerStandIn::GetConversionData(std::shared_ptr<VOQ::AppsFlyerReceiver> receiver) {
  bool answer = false;
  {
    std::lock_guard lock(mutex_);
    // The receiver is kept even when no answer follows, and it replaces the one from an earlier
    // request.
    conversionReceiver_ = std::move(receiver);
    answer = started_ && settings_.answerConversionRequest;
  }
  // The lock has ended by here because the Deliver calls lock the same non-recursive mutex in
  // Answer.
  if (!answer) return;
  if (settings_.conversionError.empty())
    DeliverConversionData(settings_.conversionData);
  else
    DeliverConversionFailure(settings_.conversionError);
}

void AppsFlyerStandIn::SetAppInviteOneLinkId(const std::string& oneLinkId) {
  std::lock_guard lock(mutex_);
  oneLinkId_ = oneLinkId;
}

void AppsFlyerStandIn::GenerateUserInviteLink(const std::map<std::string, std::string>& parameters,
                                              std::shared_ptr<VOQ::AppsFlyerReceiver> receiver) {
  std::string link;
  {
    // The lock covers oneLinkId_ and the request count; the count goes up even for requests that
    // are set to fail.
    std::lock_guard lock(mutex_);
    ++inviteRequests_;
    link = settings_.inviteLinkBase + oneLinkId_ + "?" + Query(parameters);
  }
  // The job owns its receiver and link, so a later change of the OneLink id doesn't alter a link
  // already queued.
  thread_.Post([receiver = std::move(receiver), fails = settings_.inviteFails, link] {
    if (!receiver) return;
    if (fails)
      receiver->onInviteLinkGeneratedFailure("invite link refused");
    else
      receiver->onInviteLinkGenerated(link);
  });
}

void AppsFlyerStandIn::DeliverConversionData(const std::string& data) {
  Answer([data](VOQ::AppsFlyerReceiver& receiver) { receiver.onConversionDataSuccess(data); });
}

void AppsFlyerStandIn::DeliverConversionFailure(const std::string& error) {
  Answer([error](VOQ::AppsFlyerReceiver& receiver) { receiver.onConversionDataFail(error); });
}

void AppsFlyerStandIn::Answer(std::function<void(VOQ::AppsFlyerReceiver&)> call) {
  std::shared_ptr<VOQ::AppsFlyerReceiver> receiver;
  {
    std::lock_guard lock(mutex_);
    // The receiver is fixed when the answer is queued: one registered afterwards gets later
    // answers, not this one. The job's shared pointer keeps it alive until the call, and as no
    // lock is held then, the receiver may call back into this object.
    receiver = conversionReceiver_;
  }
  if (!receiver) return;
  thread_.Post([receiver = std::move(receiver), call = std::move(call)] { call(*receiver); });
}

std::vector<AppsFlyerStandIn::Event> AppsFlyerStandIn::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<AppsFlyerStandIn::Revenue> AppsFlyerStandIn::revenues() const {
  std::lock_guard lock(mutex_);
  return revenues_;
}

bool AppsFlyerStandIn::started() const {
  std::lock_guard lock(mutex_);
  return started_;
}

bool AppsFlyerStandIn::debug() const {
  std::lock_guard lock(mutex_);
  return debug_;
}

std::string AppsFlyerStandIn::devKey() const {
  std::lock_guard lock(mutex_);
  return devKey_;
}

std::string AppsFlyerStandIn::appId() const {
  std::lock_guard lock(mutex_);
  return appId_;
}

int AppsFlyerStandIn::inviteRequests() const {
  std::lock_guard lock(mutex_);
  return inviteRequests_;
}

}  // namespace platform
