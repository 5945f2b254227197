#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <optional>
#include <thread>

#include "platform/appsflyer/appsflyer_stand_in.h"
#include "platform/firebase/firebase_stand_in.h"
#include "platform/vendors/callback_thread.h"
#include "sdk/analytics/firebase_adapter.h"
#include "sdk/core/events.h"
#include "sdk/core/sdk_platform.h"
#include "sdk/core/startup_parts.h"
#include "tests/sdk/scoped_sdk_platform.h"
#include "tests/sdk/vendors/vendor_fixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(CallbackThread, RunsJobsInOrderOffTheCallerAndFlushWaitsForThem) {
  // Needs no lock: the jobs append one after another on the worker, and the test reads only after
  // Flush or once the thread object is gone.
  std::vector<int> ran;
  std::atomic<bool> offCaller{true};
  const std::thread::id caller = std::this_thread::get_id();
  {
    CallbackThread thread;
    for (int i = 0; i < 50; ++i)
      thread.Post([&, i] {
        if (std::this_thread::get_id() == caller) offCaller = false;
        ran.push_back(i);
      });
    thread.Flush();
    EXPECT_EQ(ran.size(), 50u);
    thread.Post([&] { ran.push_back(99); });
  }  // the last job still runs before the thread ends
  EXPECT_TRUE(offCaller);
  // Jobs 0 to 49 fill the first 50 places, and the one posted after Flush takes the last.
  ASSERT_EQ(ran.size(), 51u);
  EXPECT_EQ(ran.front(), 0);
  EXPECT_EQ(ran[49], 49);
  EXPECT_EQ(ran.back(), 99);
}

// The SDK's adapters over the stand-ins, as the game runs them.
class StandInVendorsTest : public VOQ::testing::VendorTest {
 protected:
  StandInVendorsTest() {
    // Keyed by this, so the destructor can name the same handler without having the function.
    VOQ::Events::onConversionDataFinish.Add(
        VOQ::Delegate<const VOQ::AFConversionInfo&>::Keyed(this, [this](const auto& info) {
          announced.push_back(info);
          // Once false it stays false, so a single delivery on another thread fails the check.
          onMain = onMain && std::this_thread::get_id() == mainThread;
        }));
  }
  ~StandInVendorsTest() override {
    // Without the removal the event would keep a handler that points at a destroyed fixture.
    VOQ::Events::onConversionDataFinish.Remove(
        VOQ::Delegate<const VOQ::AFConversionInfo&>::Keyed(this, nullptr));
  }

  // The SDK's own start-up steps, over the stand-ins held now.
  VOQ::StartupParts& Parts() {
    // Ends the old platform before the next is set up, so the two never overlap. As each call
    // builds a new one, the returned reference should not be kept across another call.
    platform_.reset();
    platform_.emplace([this](VOQ::SdkPlatform& p) {
      p.appsFlyer = appsFlyer;
      p.firebase = firebase;
    });
    return *VOQ::SdkPlatform::Current().startup;
  }
  void StartAppsFlyer() {
    Parts().StartAppsFlyer(world_.CreateObject("VOQAppsFlyer"), "dev-key", "com.matchvault", false);
  }
  // Lets the stand-ins answer, then hands the answers over on the main thread.
  void Settle() {
    // The flushes come first: a frame run before them could miss answers still on their way.
    appsFlyer->Flush();
    firebase->Flush();
    Frame();
  }

  // A test may replace this with one that has other settings, but must do so before Parts, which
  // hands over the pointer held at that moment.
  std::shared_ptr<AppsFlyerStandIn> appsFlyer = std::make_shared<AppsFlyerStandIn>();
  std::shared_ptr<FirebaseStandIn> firebase = std::make_shared<FirebaseStandIn>();
  std::optional<VOQ::ScopedSdkPlatform> platform_;
  std::vector<VOQ::AFConversionInfo> announced;
  const std::thread::id mainThread = std::this_thread::get_id();
  bool onMain = true;
};

TEST_F(StandInVendorsTest, OrganicAttributionArrivesOnTheMainThreadOnceAndIsStored) {
  StartAppsFlyer();
  EXPECT_TRUE(appsFlyer->started());
  EXPECT_EQ(appsFlyer->devKey(), "dev-key");
  appsFlyer->Flush();
  EXPECT_THAT(announced, IsEmpty()) << "reaches the SDK only through the dispatcher";
  Frame();
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_TRUE(onMain);
  EXPECT_EQ(announced[0].channel, "Organic");

  // A second answer with another source is neither announced nor stored; the first attribution
  // stands.
  appsFlyer->DeliverConversionData(R"({"media_source":"facebook"})");
  Settle();
  EXPECT_EQ(announced.size(), 1u);
  Restart();
  // Parts builds a new platform here, so the attribution has to have been kept outside the old
  // one.
  ASSERT_TRUE(Parts().StoredAttribution());
  EXPECT_EQ(Parts().StoredAttribution()->channel, "Organic");
  EXPECT_EQ(Parts().AppsFlyerId(), appsFlyer->GetAppsFlyerId());
}

TEST_F(StandInVendorsTest, ConversionFailureFromTheEnvironmentIsAnnouncedNotStored) {
  setenv(std::string(AppsFlyerStandInSettings::kConversionErrorVariable).c_str(), "timeout", 1);
  appsFlyer = std::make_shared<AppsFlyerStandIn>(AppsFlyerStandInSettings::FromEnvironment());
  // The variable is needed only while FromEnvironment reads it. Removing it at once keeps it from
  // later tests in the process.
  unsetenv(std::string(AppsFlyerStandInSettings::kConversionErrorVariable).c_str());
  StartAppsFlyer();
  Settle();
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_FALSE(announced[0].success);
  EXPECT_EQ(announced[0].message, "timeout");
  EXPECT_FALSE(Parts().StoredAttribution());
}

TEST_F(StandInVendorsTest, InviteLinkIsGeneratedOnceForTheSameParameters) {
  StartAppsFlyer();
  std::vector<std::string> links;
  // A missing link is recorded as an empty string, so a failed request still shows up in the list.
  auto into = [&](const std::optional<std::string>& link) { links.push_back(link.value_or("")); };
  VOQ::VOQAppsflyerAdapter::GenerateInviteLink("abcd", {{"code", "A B"}}, into);
  Settle();
  // No Settle follows, so this answer has to arrive during the call, from the link already made.
  // That is why two links come from one request.
  VOQ::VOQAppsflyerAdapter::GenerateInviteLink("abcd", {{"code", "A B"}}, into);
  EXPECT_THAT(links, ElementsAre("https://matchvault.onelink.me/abcd?code=A%20B",
                                 "https://matchvault.onelink.me/abcd?code=A%20B"));
  EXPECT_EQ(appsFlyer->inviteRequests(), 1);
}

// Keeps the last token and instance id passed to the setters. It reports nobody as logged in and
// ignores UpdateFirebaseToken, so a token seen here came through SetFirebaseToken.
class RecordingAccount final : public VOQ::FirebaseAccount {
 public:
  std::string token, instanceId;
  void SetFirebaseToken(const std::string& t) override { token = t; }
  void SetFirebaseAppInstanceId(const std::string& id) override { instanceId = id; }
  bool LoggedIn() const override { return false; }
  void UpdateFirebaseToken(const std::string&) override {}
};

TEST_F(StandInVendorsTest, FirebaseIsWiredAndDeliversTokenAndMessages) {
  auto account = std::make_shared<RecordingAccount>();
  engine::GameObject& sdk = world_.CreateObject("VOQSDK");
  sdk.AddComponent<VOQ::VOQFirebaseAdapter>(firebase, account);
  std::vector<std::string> kv;
  // The address of kv serves as the key, here and for the removal at the end. The handler refers
  // to this local, so it must be gone before the test returns.
  VOQ::Events::onRemoteKVReceived.Add(VOQ::Delegate<const VOQ::Events::KeyValue&>::Keyed(
      &kv, [&](const VOQ::Events::KeyValue& e) { kv.push_back(e.first + "=" + e.second); }));

  Frame();   // the dependency check starts
  Settle();  // its answer: Firebase is wired
  Settle();  // the instance id and the token registered at start
  EXPECT_TRUE(VOQ::VOQFirebaseAdapter::isFirebaseInitialized());
  EXPECT_EQ(account->instanceId, "fb-instance-00000001");
  EXPECT_EQ(account->token, "fcm-stand-in-token-00000001");
  EXPECT_THAT(firebase->topics(), ElementsAre(std::string(VOQ::VOQFirebaseAdapter::kTopic)));
  EXPECT_EQ(firebase->permissionRequests(), 1);

  VOQ::FirebaseMessage message;
  message.data = {{"level", "5"}};
  firebase->DeliverMessage(message);
  Settle();
  EXPECT_THAT(kv, ElementsAre("level=5"));

  // Destroying the object takes the messaging handlers with it, so the message delivered next must
  // not add a second entry.
  world_.DestroyImmediate(sdk);
  EXPECT_FALSE(firebase->messagingHandlersInstalled());
  firebase->DeliverMessage(message);
  Settle();
  EXPECT_EQ(kv.size(), 1u);
  VOQ::Events::onRemoteKVReceived.Remove(
      VOQ::Delegate<const VOQ::Events::KeyValue&>::Keyed(&kv, nullptr));
}

}  // namespace
}  // namespace platform
