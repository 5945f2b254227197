#include "sdk/analytics/appsflyer_adapter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "sdk/analytics/appsflyer_conversion.h"
#include "sdk/core/events.h"
#include "sdk/core/startup_parts.h"
#include "sdk/core/voq_device_mgr.h"
#include "tests/sdk/vendors/vendor_fixture.h"

namespace VOQ::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kFacebookData =
    R"({"media_source":"facebook","agency":"ag","af_siteid":"s1"})";

class AppsFlyerAdapterTest : public VendorTest {
 protected:
  explicit AppsFlyerAdapterTest(VOQConfig config = VendorConfig()) : VendorTest(std::move(config)) {
    Events::onConversionDataFinish.Add(Listener());
    StartAdapter();
  }
  ~AppsFlyerAdapterTest() override { Events::onConversionDataFinish.Remove(Listener()); }

  Delegate<const AFConversionInfo&> Listener() {
    return Delegate<const AFConversionInfo&>::Keyed(
        this, [this](const AFConversionInfo& info) { announced.push_back(info); });
  }

  // A new adapter on a new object, as each run of the game makes one.
  void StartAdapter() {
    native = std::make_shared<FakeAppsFlyer>();
    holder = &world_.CreateObject("VOQAppsFlyer");
    holder->AddComponent<VOQAppsflyerAdapter>(native).StartSdk("dev-key", "com.app", true);
  }

  void Convert(const std::string& data) {
    native->conversion->onConversionDataSuccess(data);
    Frame();
  }
  void Fail(const std::string& error) {
    native->conversion->onConversionDataFail(error);
    Frame();
  }

  std::shared_ptr<FakeAppsFlyer> native;
  engine::GameObject* holder = nullptr;
  std::vector<AFConversionInfo> announced;
};

TEST_F(AppsFlyerAdapterTest, StartsAppsFlyerInOrderAndAsksForTheConversionData) {
  EXPECT_THAT(native->calls,
              ElementsAre("debug on", "init dev-key com.app", "start", "conversion request"));
  EXPECT_EQ(VOQAppsflyerAdapter::Instance()->AppsFlyerId(), "af-device-1");
}

TEST_F(AppsFlyerAdapterTest, FirstConversionIsStoredAnnouncedAndReported) {
  native->conversion->onConversionDataSuccess(kFacebookData);
  EXPECT_THAT(announced, IsEmpty()) << "the answer waits for the main thread";
  Frame();

  ASSERT_EQ(announced.size(), 1u);
  EXPECT_TRUE(announced[0].success);
  EXPECT_EQ(announced[0].channel, "facebook");
  EXPECT_EQ(VOQAppsflyerAdapter::conversionInfo().channel, "facebook");
  EXPECT_EQ(engine::PlayerPrefs().GetString(VOQAppsflyerAdapter::kChannelPrefKey), "facebook");
  EXPECT_EQ(AttributionFacts::Current().channel, "facebook");
  EXPECT_EQ(AttributionFacts::Current().siteId, "s1");
  EXPECT_EQ(VOQDeviceMgr::afInfo(), kFacebookData);

  EXPECT_THAT(StoredNames(), ElementsAre(VOQAppsflyerAdapter::kConversionDataEvent,
                                         VOQAppsflyerAdapter::kAttributionEvent));
  EXPECT_EQ(EventRows()[0].info["agency"], "ag");
  EXPECT_EQ(EventRows()[1].info[std::string(VOQAppsflyerAdapter::kChannelKey)], "facebook");
  EXPECT_EQ(UserRows(), 1u);
}

TEST_F(AppsFlyerAdapterTest, AttributionArrivesOnceAndSurvivesRestart) {
  Convert(kFacebookData);
  Convert(R"({"media_source":"tiktok"})");  // AppsFlyer answering again in the same run
  EXPECT_EQ(announced.size(), 1u);

  Restart();
  world_.DestroyImmediate(*holder);
  StartAdapter();
  const std::optional<AFConversionInfo> stored = StartupParts().StoredAttribution();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->channel, "facebook");
  EXPECT_EQ(stored->conversionData, kFacebookData);

  Convert(R"({"media_source":"unity"})");
  Fail("late failure");
  EXPECT_EQ(announced.size(), 1u) << "a later run's conversion callbacks change nothing";
  EXPECT_EQ(VOQAppsflyerAdapter::conversionInfo().channel, "facebook");
  EXPECT_EQ(UserRows(), 1u);
}

TEST_F(AppsFlyerAdapterTest, FailureIsAnnouncedButNotStoredSoTheNextRunWaitsAgain) {
  Fail("network down");
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_FALSE(announced[0].success);
  EXPECT_EQ(announced[0].message, "network down");
  EXPECT_THAT(StoredNames(), ElementsAre(VOQAppsflyerAdapter::kAttributionFailEvent));
  EXPECT_EQ(EventRows()[0].info[std::string(VOQAppsflyerAdapter::kErrorKey)], "network down");
  EXPECT_EQ(UserRows(), 1u);

  Restart();
  EXPECT_FALSE(StartupParts().StoredAttribution());
  Convert(kFacebookData);
  ASSERT_EQ(announced.size(), 2u);
  EXPECT_EQ(announced[1].channel, "facebook");
}

TEST_F(AppsFlyerAdapterTest, EmptyOrUnreadableInputsLeaveTheRecordInitial) {
  Convert("");
  EXPECT_THAT(announced, IsEmpty());
  EXPECT_THAT(StoredNames(), IsEmpty());

  engine::PlayerPrefs().SetString(VOQAppsflyerAdapter::kConversionPrefKey, "{broken");
  Restart();
  engine::ScopedLogCapture log;
  AFConversionInfo info = VOQAppsflyerAdapter::conversionInfo();
  EXPECT_TRUE(IsInitial(info));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unreadable"));
}

TEST_F(AppsFlyerAdapterTest, CallbacksAfterTheAdapterIsGoneAreDropped) {
  native->conversion->onConversionDataSuccess(kFacebookData);
  world_.DestroyImmediate(*holder);
  engine::ScopedLogCapture log;
  Frame();
  EXPECT_THAT(announced, IsEmpty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "dropped"));
}

TEST_F(AppsFlyerAdapterTest, BringsItsOwnDispatcherWhereTheWorldHasNone) {
  world_.DestroyImmediate(*holder);
  world_.DestroyImmediate(*dispatcherObject_);
  ASSERT_EQ(MainThreadDispatcher::Instance(), nullptr);
  StartAdapter();
  Convert(kFacebookData);
  EXPECT_EQ(announced.size(), 1u);
}

class AppsFlyerWithoutAppKeyTest : public AppsFlyerAdapterTest {
 protected:
  AppsFlyerWithoutAppKeyTest() : AppsFlyerAdapterTest(VendorConfig("")) {}
};

TEST_F(AppsFlyerWithoutAppKeyTest, StoresAndAnnouncesWithoutTheAttributionReports) {
  Convert(kFacebookData);
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_THAT(StoredNames(), ElementsAre(VOQAppsflyerAdapter::kConversionDataEvent));
  EXPECT_EQ(UserRows(), 0u);
}

// Invite links.
class InviteLinkTest : public AppsFlyerAdapterTest {
 protected:
  VOQAppsflyerAdapter::InviteLinkDone Into(std::vector<std::string>& into) {
    return [&into](const std::optional<std::string>& link) {
      into.push_back(link.value_or("(none)"));
    };
  }
  std::map<std::string, std::string> params{{"code", "INV1"}, {"channel", "share"}};
  std::vector<std::string> answers;
};

TEST_F(InviteLinkTest, SameRequestAsksAppsFlyerOnceThenAnswersFromThePreferences) {
  VOQAppsflyerAdapter::GenerateInviteLink("link1", params, Into(answers));
  ASSERT_EQ(native->invites.size(), 1u);
  native->invites[0]->onInviteLinkGenerated("https://l/1");
  native->invites[0]->onInviteLinkGenerated("https://l/again");  // answered twice
  Frame();
  VOQAppsflyerAdapter::GenerateInviteLink("link1", params, Into(answers));

  EXPECT_EQ(native->invites.size(), 1u);
  EXPECT_THAT(answers, ElementsAre("https://l/1", "https://l/1"));
  EXPECT_EQ(engine::PlayerPrefs().GetString(VOQAppsflyerAdapter::InviteCacheKey("link1", params)),
            "https://l/1");
}

TEST_F(InviteLinkTest, OverlappingRequestsKeepTheirOwnLinks) {
  auto other = params;
  other["code"] = "INV2";
  std::vector<std::string> first, second;
  VOQAppsflyerAdapter::GenerateInviteLink("link1", params, Into(first));
  VOQAppsflyerAdapter::GenerateInviteLink("link1", other, Into(second));
  ASSERT_EQ(native->invites.size(), 2u);
  native->invites[1]->onInviteLinkGenerated("https://l/two");
  native->invites[0]->onInviteLinkGenerated("https://l/one");
  Frame();

  EXPECT_THAT(first, ElementsAre("https://l/one"));
  EXPECT_THAT(second, ElementsAre("https://l/two"));
  VOQAppsflyerAdapter::GenerateInviteLink("link1", params, Into(answers));
  EXPECT_THAT(answers, ElementsAre("https://l/one"));
}

TEST_F(InviteLinkTest, EmptyIdFailureOrNoAdapterAnswerWithoutALink) {
  VOQAppsflyerAdapter::GenerateInviteLink("", params, Into(answers));
  VOQAppsflyerAdapter::GenerateInviteLink("link1", params, Into(answers));
  native->invites[0]->onInviteLinkGeneratedFailure("refused");
  Frame();
  VOQAppsflyerAdapter::GenerateInviteLink("link1", params, nullptr);  // no callback: fine
  EXPECT_EQ(native->invites.size(), 2u) << "a failure is not cached";

  world_.DestroyImmediate(*holder);
  VOQAppsflyerAdapter::GenerateInviteLink("link1", params, Into(answers));
  EXPECT_THAT(answers, ElementsAre("(none)", "(none)", "(none)"));
}

}  // namespace
}  // namespace VOQ::testing
