#include "sdk/analytics/firebase_adapter.h"

#include <sstream>
#include <utility>

#include "engine/prefs/prefs.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/appsflyer_adapter.h"
#include "sdk/analytics/firebase_sdk.h"
#include "sdk/analytics/vendor_log.h"
#include "sdk/core/events.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/core/voq_log.h"
#include "sdk/core/voq_sdk_mgr.h"
#include "sdk/net/http_ynd.h"

namespace VOQ {
namespace {

VOQFirebaseAdapter* g_instance = nullptr;
bool g_initialized = false;

std::string NumberText(double value) {
  std::ostringstream out;
  out.precision(17);
  out << value;
  return out.str();
}

}  // namespace

std::string_view FirebaseDependencyStatusName(FirebaseDependencyStatus status) {
  switch (status) {
    case FirebaseDependencyStatus::Available:
      return "Available";
    case FirebaseDependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case FirebaseDependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case FirebaseDependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case FirebaseDependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case FirebaseDependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case FirebaseDependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case FirebaseDependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "Unknown";
}

void FirebaseAccount::SetFirebaseToken(const std::string& token) {
  if (HttpYnd* service = HttpYnd::Instance()) service->SetFirebaseToken(token);
}

void FirebaseAccount::SetFirebaseAppInstanceId(const std::string& id) {
  if (HttpYnd* service = HttpYnd::Instance()) service->SetFirebaseAppInstanceId(id);
}

bool FirebaseAccount::LoggedIn() const {
  return !HttpYnd::Token.empty();
}

void FirebaseAccount::UpdateFirebaseToken(const std::string& token) {
  if (HttpYnd* service = HttpYnd::Instance()) service->UpdateFirebaseToken(token);
}

VOQFirebaseAdapter::VOQFirebaseAdapter(std::shared_ptr<FirebaseSdk> firebase,
                                       std::shared_ptr<FirebaseAccount> account)
    : firebase_(std::move(firebase)),
      account_(account ? std::move(account) : std::make_shared<FirebaseAccount>()) {}

VOQFirebaseAdapter* VOQFirebaseAdapter::Instance() {
  return g_instance;
}

bool VOQFirebaseAdapter::isFirebaseInitialized() {
  return g_initialized;
}

void VOQFirebaseAdapter::Awake() {
  g_instance = this;
  g_initialized = false;
  Events::onInitCompleted.Add(Delegate<>::Bind<&VOQFirebaseAdapter::OnSdkInitialised>(this));
  Events::onConversionDataFinish.Add(
      Delegate<const AFConversionInfo&>::Bind<&VOQFirebaseAdapter::OnAttributionFinished>(this));
  Events::onAdShowEvent.Add(Delegate<bool>::Bind<&VOQFirebaseAdapter::OnAdShown>(this));
}

void VOQFirebaseAdapter::Start() {
  // Firebase's answers travel through the dispatcher; without one they would never arrive.
  if (!MainThreadDispatcher::Instance()) gameObject().AddComponent<MainThreadDispatcher>();
  firebase_->CheckAndFixDependencies([](FirebaseDependencyStatus status) {
    PostToAdapter([status](VOQFirebaseAdapter& adapter) { adapter.OnDependencyChecked(status); });
  });
}

void VOQFirebaseAdapter::OnDestroy() {
  // The events would otherwise call a destroyed adapter.
  Events::onInitCompleted.Remove(Delegate<>::Bind<&VOQFirebaseAdapter::OnSdkInitialised>(this));
  Events::onConversionDataFinish.Remove(
      Delegate<const AFConversionInfo&>::Bind<&VOQFirebaseAdapter::OnAttributionFinished>(this));
  Events::onAdShowEvent.Remove(Delegate<bool>::Bind<&VOQFirebaseAdapter::OnAdShown>(this));
  if (g_instance != this) return;
  if (g_initialized) firebase_->ClearMessagingHandlers();
  g_instance = nullptr;
  g_initialized = false;
}

void VOQFirebaseAdapter::PostToAdapter(std::function<void(VOQFirebaseAdapter&)> call) {
  MainThreadDispatcher::Enqueue([call = std::move(call)] {
    if (VOQFirebaseAdapter* adapter = Instance())
      call(*adapter);
    else
      VOQLog::LogWarning("Firebase: an answer came after the adapter was gone; dropped");
  });
}

void VOQFirebaseAdapter::OnDependencyChecked(FirebaseDependencyStatus status) {
  dependencyStatus_ = status;
  if (status == FirebaseDependencyStatus::Available) {
    Initialise();
    return;
  }
  VOQLog::LogError("Firebase: could not resolve all dependencies: " +
                   std::string(FirebaseDependencyStatusName(status)));
}

void VOQFirebaseAdapter::Initialise() {
  firebase_->GetAnalyticsInstanceId([](const FirebaseTaskResult& result, const std::string& id) {
    PostToAdapter([result, id](VOQFirebaseAdapter& adapter) {
      if (result.state != FirebaseTaskResult::State::Completed || id.empty()) {
        LogTaskOutcome("GetAnalyticsInstanceId", result);
        return;
      }
      VOQLog::Log("Firebase: analytics instance id " + MaskedIdForLog(id));
      adapter.account_->SetFirebaseAppInstanceId(id);
    });
  });

  const std::string stored = engine::PlayerPrefs().GetString(kTokenPrefKey);
  if (!stored.empty()) account_->SetFirebaseToken(stored);

  firebase_->SetMessagingHandlers(
      [](const std::string& token) {
        PostToAdapter([token](VOQFirebaseAdapter& adapter) { adapter.OnTokenReceived(token); });
      },
      [](const FirebaseMessage& message) {
        PostToAdapter(
            [message](VOQFirebaseAdapter& adapter) { adapter.OnMessageReceived(message); });
      });

  firebase_->SubscribeToTopic(std::string(kTopic), [](const FirebaseTaskResult& result) {
    MainThreadDispatcher::Enqueue([result] { LogTaskOutcome("SubscribeToTopic", result); });
  });

  if (!engine::PlayerPrefs().HasKey(kPermissionPrefKey)) {
    engine::PlayerPrefs().SetInt(kPermissionPrefKey, 1);
    engine::PlayerPrefs().Save();
    firebase_->RequestNotificationPermission([](const FirebaseTaskResult& result) {
      MainThreadDispatcher::Enqueue(
          [result] { LogTaskOutcome("RequestNotificationPermission", result); });
    });
  }

  g_initialized = true;
  if (channelWanted_) ApplyChannelProperty();
  if (userPropertiesWanted_) ApplyUserProperties();
}

void VOQFirebaseAdapter::LogTaskOutcome(std::string_view operation,
                                        const FirebaseTaskResult& result) {
  const std::string name(operation);
  switch (result.state) {
    case FirebaseTaskResult::State::Cancelled:
      VOQLog::LogWarning("Firebase: " + name + " cancelled");
      return;
    case FirebaseTaskResult::State::Faulted:
      VOQLog::LogError("Firebase: " + name + " faulted");
      for (const FirebaseTaskResult::Error& error : result.errors) {
        if (error.firebaseCode.empty())
          VOQLog::LogError("Firebase: " + name + ": " + error.message);
        else
          VOQLog::LogError("Firebase: " + name + ": error " + error.firebaseCode + ": " +
                           error.message);
      }
      return;
    case FirebaseTaskResult::State::Completed:
      VOQLog::Log("Firebase: " + name + " completed");
      return;
  }
}

void VOQFirebaseAdapter::ToggleTokenOnInit() {
  if (!firebase_) return;
  const bool enabled = !firebase_->TokenRegistrationOnInitEnabled();
  firebase_->SetTokenRegistrationOnInitEnabled(enabled);
  VOQLog::Log(std::string("Firebase: token registration on init ") +
              (enabled ? "enabled" : "disabled"));
}

void VOQFirebaseAdapter::OnAttributionFinished(const AFConversionInfo& info) {
  channelWanted_ = true;
  channel_ = info.channel;
  ApplyChannelProperty();
}

void VOQFirebaseAdapter::ApplyChannelProperty() {
  if (!g_initialized) return;
  // A failure record carries no channel; the stored record's (the default) stands for it.
  const std::string channel =
      channel_.empty() ? VOQAppsflyerAdapter::conversionInfo().channel : channel_;
  firebase_->SetUserProperty(kChannelProperty, channel);
}

void VOQFirebaseAdapter::OnSdkInitialised() {
  userPropertiesWanted_ = true;
  ApplyUserProperties();
}

void VOQFirebaseAdapter::ApplyUserProperties() {
  if (!g_initialized) return;
  const VOQUserInfo* user = VOQSDKMgr::UserInfo();
  if (!user) {
    VOQLog::LogWarning("Firebase: no user record yet; user properties not set");
    return;
  }
  FirebaseSdk& firebase = *firebase_;
  firebase.SetUserProperty(kCreateTimeProperty, NumberText(user->CreateTimeStamp));
  firebase.SetUserProperty(kCountryProperty, user->Country);
  firebase.SetUserProperty(kActiveDaysProperty, std::to_string(user->ActiveDays));
}

void VOQFirebaseAdapter::OnTokenReceived(const std::string& token) {
  VOQLog::Log("Firebase: push token " + MaskedIdForLog(token));
  engine::PlayerPrefs().SetString(kTokenPrefKey, token);
  engine::PlayerPrefs().Save();
  account_->SetFirebaseToken(token);
  Events::OnFirebaseTokenReceived(token);
  if (account_->LoggedIn()) account_->UpdateFirebaseToken(token);
}

void VOQFirebaseAdapter::OnMessageReceived(const FirebaseMessage& message) {
  VOQLog::Log("Firebase: message received");
  if (message.notification) {
    VOQLog::Log("Firebase: title " + message.notification->title + ", body " +
                message.notification->body);
    Events::OnFirebaseMessageReceived(message.notification->title, message.notification->body);
  }
  if (!message.from.empty()) VOQLog::Log("Firebase: from " + message.from);
  if (!message.link.empty()) VOQLog::Log("Firebase: link " + message.link);
  for (const auto& entry : message.data) Events::OnFirebaseReceivedKV(entry);
  if (message.notificationOpened) {
    Analytics::Track(kNotificationOpenEvent);
    openedFromNotification_ = true;
  }
}

void VOQFirebaseAdapter::OnAdShown(bool) {
  if (!openedFromNotification_ || !g_initialized) return;
  firebase_->LogEvent(kNotificationAdEvent, {});
  openedFromNotification_ = false;
}

}  // namespace VOQ
