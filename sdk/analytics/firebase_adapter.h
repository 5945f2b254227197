#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "sdk/analytics/firebase_sdk.h"
#include "sdk/core/af_conversion_info.h"

namespace VOQ {

// What the Firebase adapter hands to the account service: the push token, the analytics instance
// id, and the token update once logged in. The default reaches HttpYnd.
class FirebaseAccount {
 public:
  virtual ~FirebaseAccount() = default;
  virtual void SetFirebaseToken(const std::string& token);
  virtual void SetFirebaseAppInstanceId(const std::string& id);
  // A login token is held, so token updates can be sent.
  virtual bool LoggedIn() const;
  virtual void UpdateFirebaseToken(const std::string& token);
};

// Firebase on the SDK's persistent object: waits for the dependency check, then wires push
// messaging (token and messages, the topic, the notification permission), hands the push token and
// the analytics instance id to the account service, sets three user properties from the login and
// one from the attribution, and logs one Firebase event at the first ad shown after the app was
// opened from a notification.
//
// Firebase answers on its own threads; every answer is moved to the main thread through the
// MainThreadDispatcher and dropped when the adapter is gone by then. Tokens and ids are masked in
// the log. Main thread.
class VOQFirebaseAdapter final : public engine::Component {
 public:
  static constexpr std::string_view kTopic = "voq_all";
  static constexpr std::string_view kTokenPrefKey = "voq_fcm_token";
  static constexpr std::string_view kPermissionPrefKey = "voq_notification_permission_asked";
  static constexpr std::string_view kChannelProperty = "channel";
  static constexpr std::string_view kCreateTimeProperty = "create_time";
  static constexpr std::string_view kCountryProperty = "country";
  static constexpr std::string_view kActiveDaysProperty = "active_days";
  // Analytics event (queued) of a message that opened the app.
  static constexpr std::string_view kNotificationOpenEvent = "notification_open";
  // Firebase event of the first ad shown after such an opening.
  static constexpr std::string_view kNotificationAdEvent = "notification_ad_show";

  // Drives `firebase` (the installed platform's, SdkPlatform::firebase, as the start-up adds it;
  // not null) for its whole life. `account` null: the account service (HttpYnd).
  explicit VOQFirebaseAdapter(std::shared_ptr<FirebaseSdk> firebase,
                              std::shared_ptr<FirebaseAccount> account = nullptr);

  // The live adapter, or null.
  static VOQFirebaseAdapter* Instance();
  // Firebase passed its dependency check and the adapter wired it.
  static bool isFirebaseInitialized();

  // Flips messaging's automatic token registration at start and logs the new value.
  void ToggleTokenOnInit();

  FirebaseDependencyStatus dependencyStatus() const { return dependencyStatus_; }
  bool openedFromNotification() const { return openedFromNotification_; }

  // The handlers, on the main thread.
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const FirebaseMessage& message);
  void OnSdkInitialised();
  void OnAttributionFinished(const AFConversionInfo& info);
  void OnAdShown(bool show);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnDependencyChecked(FirebaseDependencyStatus status);
  void Initialise();
  void ApplyChannelProperty();
  void ApplyUserProperties();
  // Runs `call` on the main thread with this adapter, when it still lives then.
  static void PostToAdapter(std::function<void(VOQFirebaseAdapter&)> call);
  static void LogTaskOutcome(std::string_view operation, const FirebaseTaskResult& result);

  std::shared_ptr<FirebaseSdk> firebase_;
  std::shared_ptr<FirebaseAccount> account_;
  FirebaseDependencyStatus dependencyStatus_ = FirebaseDependencyStatus::UnavailableOther;
  bool openedFromNotification_ = false;
  bool userPropertiesWanted_ = false;
  bool channelWanted_ = false;
  std::string channel_;
};

}  // namespace VOQ
