#include "sdk/analytics/firebase_adapter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "sdk/analytics/firebase_sdk.h"
#include "sdk/core/events.h"
#include "tests/sdk/vendors/vendor_fixture.h"

namespace VOQ::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Firebase holding every answer until the test gives it.
class FakeFirebase final : public FirebaseSdk {
 public:
  std::vector<std::string> events;
  std::map<std::string, std::string> userProperties;
  std::function<void(FirebaseDependencyStatus)> dependencies;
  std::function<void(const FirebaseTaskResult&, const std::string&)> instanceId;
  std::function<void(const std::string&)> onToken;
  std::function<void(const FirebaseMessage&)> onMessage;
  std::vector<std::string> topics;
  std::vector<TaskDone> topicDone;
  int permissionRequests = 0;
  bool registrationOnInit = true;
  int clears = 0;

  void LogEvent(std::string_view name, const FirebaseParameters&) override {
    events.emplace_back(name);
  }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    userProperties[std::string(name)] = std::string(value);
  }
  void CheckAndFixDependencies(std::function<void(FirebaseDependencyStatus)> done) override {
    dependencies = std::move(done);
  }
  void GetAnalyticsInstanceId(
      std::function<void(const FirebaseTaskResult&, const std::string&)> done) override {
    instanceId = std::move(done);
  }
  void SetMessagingHandlers(std::function<void(const std::string&)> token,
                            std::function<void(const FirebaseMessage&)> message) override {
    onToken = std::move(token);
    onMessage = std::move(message);
  }
  void ClearMessagingHandlers() override {
    ++clears;
    onToken = nullptr;
    onMessage = nullptr;
  }
  void SubscribeToTopic(const std::string& topic, TaskDone done) override {
    topics.push_back(topic);
    topicDone.push_back(std::move(done));
  }
  void RequestNotificationPermission(TaskDone) override { ++permissionRequests; }
  bool TokenRegistrationOnInitEnabled() const override { return registrationOnInit; }
  void SetTokenRegistrationOnInitEnabled(bool enabled) override { registrationOnInit = enabled; }
};

class FakeAccount final : public FirebaseAccount {
 public:
  std::string token, instanceId;
  bool loggedIn = false;
  std::vector<std::string> updates;

  void SetFirebaseToken(const std::string& t) override { token = t; }
  void SetFirebaseAppInstanceId(const std::string& id) override { instanceId = id; }
  bool LoggedIn() const override { return loggedIn; }
  void UpdateFirebaseToken(const std::string& t) override { updates.push_back(t); }
};

class FirebaseAdapterTest : public VendorTest {
 protected:
  FirebaseAdapterTest() {
    Events::onFirebaseTokenReceived.Add(Delegate<const std::string&>::Keyed(
        this, [this](const std::string& token) { seen.push_back("token " + token); }));
    Events::onRemoteMessageReceived.Add(Delegate<const std::string&, const std::string&>::Keyed(
        this, [this](const std::string& t, const std::string& b) { seen.push_back(t + "/" + b); }));
    Events::onRemoteKVReceived.Add(Delegate<const Events::KeyValue&>::Keyed(
        this, [this](const Events::KeyValue& kv) { seen.push_back(kv.first + "=" + kv.second); }));
  }
  ~FirebaseAdapterTest() override {
    Events::onFirebaseTokenReceived.Remove(Delegate<const std::string&>::Keyed(this, nullptr));
    Events::onRemoteMessageReceived.Remove(
        Delegate<const std::string&, const std::string&>::Keyed(this, nullptr));
    Events::onRemoteKVReceived.Remove(Delegate<const Events::KeyValue&>::Keyed(this, nullptr));
  }

  // Adds the adapter; its first frame runs the dependency check.
  VOQFirebaseAdapter& Add() {
    holder = &world_.CreateObject("VOQSDK");
    VOQFirebaseAdapter& adapter = holder->AddComponent<VOQFirebaseAdapter>(native, account);
    Frame();
    return adapter;
  }
  // Adds the adapter and answers the dependency check with `status`.
  VOQFirebaseAdapter& Ready(FirebaseDependencyStatus status = FirebaseDependencyStatus::Available) {
    VOQFirebaseAdapter& adapter = Add();
    native->dependencies(status);
    Frame();
    return adapter;
  }

  std::shared_ptr<FakeFirebase> native = std::make_shared<FakeFirebase>();
  std::shared_ptr<FakeAccount> account = std::make_shared<FakeAccount>();
  engine::GameObject* holder = nullptr;
  std::vector<std::string> seen;
};

TEST_F(FirebaseAdapterTest, AvailableFirebaseIsWiredOnTheMainThread) {
  engine::PlayerPrefs().SetString(VOQFirebaseAdapter::kTokenPrefKey, "stored-token");
  Add();
  ASSERT_TRUE(native->dependencies);
  native->dependencies(FirebaseDependencyStatus::Available);
  EXPECT_FALSE(VOQFirebaseAdapter::isFirebaseInitialized()) << "waits for the main thread";
  Frame();

  EXPECT_TRUE(VOQFirebaseAdapter::isFirebaseInitialized());
  EXPECT_EQ(account->token, "stored-token");
  EXPECT_TRUE(native->onToken && native->onMessage);
  EXPECT_THAT(native->topics, ElementsAre(std::string(VOQFirebaseAdapter::kTopic)));
  EXPECT_EQ(native->permissionRequests, 1);
  EXPECT_TRUE(engine::PlayerPrefs().HasKey(VOQFirebaseAdapter::kPermissionPrefKey));

  native->instanceId({}, "instance-123456789");
  EXPECT_EQ(account->instanceId, "");
  Frame();
  EXPECT_EQ(account->instanceId, "instance-123456789");
}

TEST_F(FirebaseAdapterTest, PermissionIsAskedOnlyOnceAcrossRuns) {
  Ready();
  world_.DestroyImmediate(*holder);
  prefs_.Reopen();
  Ready();
  EXPECT_EQ(native->permissionRequests, 1);
}

TEST_F(FirebaseAdapterTest, UnavailableDependencyLeavesFirebaseIdleWithTheStatusLogged) {
  engine::ScopedLogCapture log;
  VOQFirebaseAdapter& adapter = Ready(FirebaseDependencyStatus::UnavailableUpdateRequired);
  Events::OnConversionDataFinish(ConversionInfoFromData(R"({"media_source":"fb"})"));

  EXPECT_EQ(adapter.dependencyStatus(), FirebaseDependencyStatus::UnavailableUpdateRequired);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UnavailableUpdateRequired"));
  EXPECT_FALSE(VOQFirebaseAdapter::isFirebaseInitialized());
  EXPECT_FALSE(native->onToken);
  EXPECT_THAT(native->userProperties, IsEmpty());
}

TEST_F(FirebaseAdapterTest, ChannelPropertyWaitsForFirebaseAndFollowsLaterAttribution) {
  Add();
  Events::OnConversionDataFinish(ConversionInfoFromData(R"({"media_source":"fb"})"));
  EXPECT_THAT(native->userProperties, IsEmpty());
  native->dependencies(FirebaseDependencyStatus::Available);
  Frame();
  EXPECT_THAT(native->userProperties,
              ElementsAre(Pair(std::string(VOQFirebaseAdapter::kChannelProperty), "fb")));

  AFConversionInfo failure;
  failure.message = "offline";
  Events::OnConversionDataFinish(failure);
  EXPECT_THAT(native->userProperties,
              ElementsAre(Pair(std::string(VOQFirebaseAdapter::kChannelProperty),
                               std::string(AFConversionKeys::kDefaultChannel))));
}

TEST_F(FirebaseAdapterTest, SdkInitialisedWithoutAUserRecordSetsNoProperties) {
  Ready();
  engine::ScopedLogCapture log;
  Events::OnInitCompleted();
  EXPECT_THAT(native->userProperties, IsEmpty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no user record"));
}

TEST_F(FirebaseAdapterTest, TokenBeforeLoginIsKeptAndAfterLoginIsSentAtOnce) {
  Ready();
  engine::ScopedLogCapture log;
  native->onToken("token-before-login-0001");
  Frame();
  EXPECT_EQ(account->token, "token-before-login-0001");
  EXPECT_EQ(engine::PlayerPrefs().GetString(VOQFirebaseAdapter::kTokenPrefKey),
            "token-before-login-0001");
  EXPECT_THAT(account->updates, IsEmpty()) << "the login sends it";

  account->loggedIn = true;
  native->onToken("token-after-login-0002");
  Frame();
  EXPECT_THAT(account->updates, ElementsAre("token-after-login-0002"));
  EXPECT_THAT(seen, ElementsAre("token token-before-login-0001", "token token-after-login-0002"));

  for (const auto& [level, text] : log.messages())
    EXPECT_EQ(text.find("login-000"), std::string::npos) << "token in the log: " << text;
}

TEST_F(FirebaseAdapterTest, MessageRaisesItsEventsAndAnOpeningLogsOneAdEvent) {
  Ready();
  FirebaseMessage message;
  message.notification = FirebaseMessage::Notification{"Title", "Body"};
  message.data = {{"b", "2"}, {"a", "1"}};
  message.notificationOpened = true;
  native->onMessage(message);
  Frame();

  EXPECT_THAT(seen, ElementsAre("Title/Body", "b=2", "a=1"));
  EXPECT_THAT(StoredNames(), ElementsAre(VOQFirebaseAdapter::kNotificationOpenEvent));
  EXPECT_THAT(native->events, IsEmpty()) << "the Firebase event waits for an ad";

  Events::OnAdShow(true);
  Events::OnAdShow(false);
  ASSERT_EQ(native->events.size(), 1u);
  EXPECT_EQ(native->events[0], VOQFirebaseAdapter::kNotificationAdEvent);
}

TEST_F(FirebaseAdapterTest, MessageThatDidNotOpenTheAppOnlyRaisesItsData) {
  Ready();
  FirebaseMessage message;
  message.data = {{"k", "v"}};
  native->onMessage(message);
  Frame();
  Events::OnAdShow(true);
  EXPECT_THAT(seen, ElementsAre("k=v"));
  EXPECT_THAT(StoredNames(), IsEmpty());
  EXPECT_THAT(native->events, IsEmpty());
}

TEST_F(FirebaseAdapterTest, DestroyedAdapterUnhooksAndDropsLateAnswers) {
  Ready();
  auto lateToken = native->onToken;
  world_.DestroyImmediate(*holder);
  EXPECT_EQ(native->clears, 1);
  EXPECT_FALSE(VOQFirebaseAdapter::isFirebaseInitialized());
  EXPECT_EQ(VOQFirebaseAdapter::Instance(), nullptr);

  lateToken("late-token-000000001");
  Frame();
  Events::OnAdShow(true);
  Events::OnConversionDataFinish(AFConversionInfo{});
  EXPECT_THAT(seen, IsEmpty());
  EXPECT_EQ(account->token, "");
}

TEST_F(FirebaseAdapterTest, TaskOutcomesAreLoggedWithFirebaseErrorCodes) {
  Ready();
  engine::ScopedLogCapture log;
  FirebaseTaskResult faulted;
  faulted.state = FirebaseTaskResult::State::Faulted;
  faulted.errors = {{"InvalidArgument", "bad topic"}, {"", "io"}};
  native->topicDone[0](faulted);
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "error InvalidArgument: bad topic"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SubscribeToTopic: io"));
}

TEST_F(FirebaseAdapterTest, ToggleTokenOnInitFlipsTheSetting) {
  VOQFirebaseAdapter& adapter = Ready();
  adapter.ToggleTokenOnInit();
  EXPECT_FALSE(native->registrationOnInit);
  adapter.ToggleTokenOnInit();
  EXPECT_TRUE(native->registrationOnInit);
}

}  // namespace
}  // namespace VOQ::testing
