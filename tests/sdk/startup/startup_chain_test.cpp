#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/time/frame_loop.h"
#include "sdk/core/af_conversion_info.h"
#include "sdk/core/voq_sdk.h"
#include "tests/sdk/startup/startup_fixture.h"

namespace VOQ::testing {
namespace {

using Calls = std::vector<std::string>;

OrbData Pair(std::string key, std::string value) {
  return OrbData{"v1", "startup", {{std::move(key), std::move(value)}}};
}

class StartupChainTest : public StartupTest {
 protected:
  // Init, the unique id and the attribution event: the chain then waits for the login.
  void StartUntilLogin() {
    VOQSDK::Instance().Init(GameCallback());
    // A stored unique id answers inside Init.
    if (!VOQSDK::Instance().GetUserInfo()) {
      ASSERT_TRUE(bridge_->answer);
      bridge_->answer("device-id-1");
    }
    Events::OnConversionDataFinish(AFConversionInfo{});
    ASSERT_TRUE(parts_->login);
  }
  void AnswerLogin(bool success) {
    const YndLoginResponse answer = Answer();
    parts_->login(success, success ? "" : "down", success ? &answer : nullptr);
  }
  void AnswerStrategy(bool success, std::vector<OrbData> list = {}) {
    ASSERT_TRUE(parts_->strategy);
    parts_->strategy(success, std::move(list));
  }
  void AnswerNetConfig(bool fetched) {
    ASSERT_TRUE(parts_->netConfig);
    parts_->netConfig(fetched);
  }
};

TEST_F(StartupChainTest, RunsItsStepsInOrder) {
  VOQSDK::Instance().Init(GameCallback());
  bridge_->answer("device-id-1");
  EXPECT_EQ(calls_, (Calls{"unique id, listening", "ads",
                           "appsflyer af-dev-key com.matchvault.test on VOQAppsFlyer",
                           "firebase on VOQSDK", "app start", "session start"}));
  calls_.clear();

  Events::OnConversionDataFinish(AFConversionInfo{});
  AnswerLogin(true);
  EXPECT_EQ(calls_, (Calls{"login", "af register_day_5", "upload af-id-0001", "strategy startup",
                           "throttle"}));
  calls_.clear();

  AnswerStrategy(true);
  AnswerNetConfig(true);
  EXPECT_EQ(calls_, (Calls{"net config", "game true with user", "web ads"}));
}

TEST_F(StartupChainTest, FillsTheUserRecordFromTheLogin) {
  EXPECT_EQ(VOQSDK::Instance().GetUserInfo(), nullptr);
  StartUntilLogin();
  const VOQUserInfo* empty = VOQSDK::Instance().GetUserInfo();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->Uk, "");
  EXPECT_EQ(empty->ActiveDays, 0);

  AnswerLogin(true);
  const VOQUserInfo& user = *VOQSDK::Instance().GetUserInfo();
  EXPECT_EQ(user.Uk, "user-key-4711");
  EXPECT_EQ(user.ActiveDays, 2);
  EXPECT_EQ(user.RegisterDays, 5);
  EXPECT_DOUBLE_EQ(user.CreateTimeStamp, 1700000000.5);
  EXPECT_EQ(user.Now, "2026-03-04 05:06:07");
  EXPECT_EQ(user.Country, "DE");
  EXPECT_EQ(user.InviteCode, "INVITE42");
  EXPECT_EQ(user.Channel, "");
  EXPECT_GT(user.ServerTimeStamp, 1.7e9);
  ASSERT_TRUE(HttpStrategy::UserFacts.has_value());
  EXPECT_EQ(HttpStrategy::UserFacts->registerDays, 5);
}

TEST_F(StartupChainTest, ExtraEntriesThatAreMissingOrNotNumbersLeaveZero) {
  StartUntilLogin();
  YndLoginResponse answer = Answer();
  answer.extra = {{"activeDays", "two"}, {"createTimeStamp", "12x"}};
  parts_->login(true, "", &answer);
  const VOQUserInfo& user = *VOQSDK::Instance().GetUserInfo();
  EXPECT_EQ(user.Uk, "user-key-4711");
  EXPECT_EQ(user.ActiveDays, 0);
  EXPECT_EQ(user.RegisterDays, 0);
  EXPECT_EQ(user.CreateTimeStamp, 0);
}

TEST_F(StartupChainTest, AFailedLoginStillFetchesTheStrategyAndCallsTheGameBack) {
  StartUntilLogin();
  calls_.clear();
  AnswerLogin(false);
  EXPECT_EQ(calls_, (Calls{"strategy startup", "throttle"}));
  EXPECT_EQ(VOQSDK::Instance().GetUserInfo()->Uk, "");

  AnswerStrategy(true);
  AnswerNetConfig(false);
  // The game hears the strategy's success; the configuration was not fetched, so no web ads.
  EXPECT_EQ(CountOf("game true with user"), 1u);
  EXPECT_EQ(CountOf("web ads"), 0u);
}

TEST_F(StartupChainTest, AFailedStrategyReachesTheGameAsFailure) {
  StartUntilLogin();
  AnswerLogin(true);
  AnswerStrategy(false);
  AnswerNetConfig(true);
  EXPECT_EQ(CountOf("game false with user"), 1u);
  EXPECT_EQ(CountOf("web ads"), 1u);
}

TEST_F(StartupChainTest, AttributionThatNeverComesHoldsTheStartOnlyUntilItsDeadline) {
  engine::SteppedFrames frames(world_);
  VOQSDK::Instance().Init(GameCallback());
  bridge_->answer("device-id-1");
  frames.Run(VOQSDKMgr::kAttributionDeadlineSeconds - 0.5);
  EXPECT_EQ(CountOf("login"), 0u) << "still waiting for attribution";

  frames.Run(1.0);
  ASSERT_EQ(CountOf("login"), 1u) << "past the deadline the chain logs in without it";
  AnswerLogin(true);
  AnswerStrategy(true);
  AnswerNetConfig(true);
  EXPECT_EQ(CountOf("game true with user"), 1u);

  Events::OnConversionDataFinish(AFConversionInfo{});  // the late answer changes nothing
  EXPECT_EQ(CountOf("login"), 1u);
  EXPECT_EQ(CountOf("game true with user"), 1u);
}

TEST_F(StartupChainTest, CompletionRaisesTheInitialisedEventBeforeTheGameHearsOfIt) {
  std::vector<std::string> order;
  const auto listener = Delegate<>::Keyed(this, [&] {
    order.push_back("event, active day " +
                    std::to_string(VOQSDK::Instance().GetUserInfo()->ActiveDays));
  });
  Events::onInitCompleted.Add(listener);
  StartUntilLogin();
  AnswerLogin(true);
  AnswerStrategy(true);
  Events::onInitCompleted.Remove(listener);
  EXPECT_EQ(order, std::vector<std::string>{"event, active day 2"});
}

TEST_F(StartupChainTest, WithoutALoginAnswerNoDayIsTheFirst) {
  StartUntilLogin();
  EXPECT_EQ(AdEnvironment::Current().ActiveDay(), 0);
  AnswerLogin(false);
  EXPECT_EQ(AdEnvironment::Current().ActiveDay(), 0) << "a failed login is not day 1";
}

TEST_F(StartupChainTest, AppKeysOfSevenCharactersOrFewerAreRefused) {
  struct Case {
    std::string key;
    bool starts;
  };
  for (const Case& c :
       {Case{"", false}, Case{"1234567", false},
        Case{"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", false}, Case{"12345678", true}}) {
    SCOPED_TRACE(c.key);
    config_.config().appKey = c.key;
    calls_.clear();
    VOQSDK::Instance().Init(GameCallback());
    if (c.starts) {
      EXPECT_EQ(calls_, (Calls{"unique id, listening", "ads"}));
    } else {
      EXPECT_EQ(calls_, (Calls{"game false without user"}));
    }
  }
}

TEST_F(StartupChainTest, ARefusedStartWithoutCallbackCallsNothing) {
  config_.config().appKey = "short";
  VOQSDK::Instance().Init(nullptr);
  VOQSDK::Instance().Init({});
  EXPECT_TRUE(calls_.empty());
}

TEST_F(StartupChainTest, StoredAttributionAndAFreshAppsFlyerAnswerLogInOnce) {
  parts_->stored = AFConversionInfo{true, "", "{}", "Organic", "", "", ""};
  VOQSDK::Instance().Init(GameCallback());
  bridge_->answer("device-id-1");
  // The stored record completes the wait at once; AppsFlyer starts anyway.
  EXPECT_EQ(CountOf("login"), 1u);
  EXPECT_EQ(CountOf("user info ''"), 1u);
  AnswerLogin(true);
  AnswerStrategy(true);
  AnswerNetConfig(true);

  Events::OnConversionDataFinish(AFConversionInfo{});
  Events::OnConversionDataFinish(AFConversionInfo{});
  EXPECT_EQ(CountOf("login"), 1u);
  EXPECT_EQ(CountOf("game true with user"), 1u);
  EXPECT_FALSE(Events::onConversionDataFinish.HasListeners());
}

TEST_F(StartupChainTest, TheEditorPathLogsInWithoutAppsFlyerData) {
  VOQSDKMgr::UseEditorPath(true);
  VOQSDK::Instance().Init(GameCallback());
  bridge_->answer("device-id-1");
  EXPECT_EQ(CountOf("login"), 1u);
}

TEST_F(StartupChainTest, OnlyTheExactThrottlePairSetsTheTrackThrottle) {
  struct Case {
    bool success;
    std::vector<OrbData> list;
    bool throttled;
  };
  const std::vector<Case> cases = {
      {true, {Pair("trackThrottle", "1")}, true},
      {true, {Pair("trackThrottle", "1"), Pair("trackThrottle", "1")}, true},
      {true, {Pair("trackThrottle", "0")}, false},
      {true, {Pair("otherKey", "1")}, false},
      {true, {}, false},
      {false, {Pair("trackThrottle", "1")}, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    VOQSDKMgr::Reset();
    calls_.clear();
    StartUntilLogin();
    AnswerLogin(true);
    AnswerStrategy(cases[i].success, cases[i].list);
    AnswerNetConfig(true);
    EXPECT_EQ(VOQSDKMgr::IsTrackThrottle(), cases[i].throttled);
    EXPECT_EQ(Analytics::IsTrackThrottle(), cases[i].throttled);
    EXPECT_EQ(CountOf("game true with user") + CountOf("game false with user"), 1u);
  }
}

TEST_F(StartupChainTest, ASecondInitCompletesOnTheNextAttributionWithoutLoggingInAgain) {
  StartUntilLogin();
  AnswerLogin(true);
  AnswerStrategy(true);
  AnswerNetConfig(true);
  calls_.clear();

  VOQSDK::Instance().Init(GameCallback());
  EXPECT_EQ(CountOf("app start"), 0u);
  Events::OnConversionDataFinish(AFConversionInfo{});
  AnswerNetConfig(true);
  EXPECT_EQ(CountOf("login"), 0u);
  EXPECT_EQ(CountOf("game true with user"), 1u);
}

TEST_F(StartupChainTest, TheLogShowsNeitherTheUserKeyNorTheInviteCode) {
  engine::ScopedLogCapture log;
  StartUntilLogin();
  AnswerLogin(true);
  AnswerStrategy(true);
  ASSERT_TRUE(log.Contains(engine::LogLevel::Info, std::string(VOQSDKMgr::kUserLogPrefix)));
  for (const auto& [level, text] : log.messages()) {
    EXPECT_EQ(text.find("user-key-4711"), std::string::npos) << text;
    EXPECT_EQ(text.find("INVITE42"), std::string::npos) << text;
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "\"Country\":\"DE\""));
}

TEST_F(StartupChainTest, SessionEventsFollowPauseAndResumeOnceStarted) {
  VOQSDK::Instance().Init(GameCallback());
  world_.NotifyPause(true);
  world_.NotifyPause(false);
  EXPECT_EQ(CountOf("session start"), 0u);
  EXPECT_TRUE(std::none_of(calls_.begin(), calls_.end(),
                           [](const std::string& c) { return c.starts_with("session end"); }));

  bridge_->answer("device-id-1");
  calls_.clear();
  const std::string sessionStart = VOQSDKMgr::SessionStartMillis();
  ASSERT_FALSE(sessionStart.empty());
  world_.NotifyPause(true);
  world_.NotifyPause(false);
  EXPECT_EQ(calls_, (Calls{"session end " + sessionStart, "session start"}));
}

// Without the SDK's services (no start-up ran) every forwarded call answers failure to a callback
// that is set and calls nothing that is not.
TEST(FacadeWithoutServices, ReportsFailureOnlyToCallbacksThatAreSet) {
  engine::World world;
  const VOQSDK& sdk = VOQSDK::Instance();
  int failures = 0;
  sdk.HttpPost({{"a", 1}}, "api", [&](bool ok, const std::string&, int, const std::string&) {
    failures += ok ? 0 : 1;
  });
  sdk.HttpGet({{"a", 1}}, "api", [&](bool ok, const std::string&, int, const std::string&) {
    failures += ok ? 0 : 1;
  });
  sdk.FetchGameConfig("biz", [&](bool ok, std::vector<GameConfig>) { failures += ok ? 0 : 1; });
  sdk.FetchOrbConfig("biz", [&](bool ok, std::vector<OrbData>) { failures += ok ? 0 : 1; });
  VOQSDK::GetWithdrawRecord([&](bool ok, const WithdrawRecordData*) { failures += ok ? 0 : 1; });
  VOQSDK::RequestMicroWithdraw(
      8, "pay", "acct", "name", 1.0, [&](bool ok) { failures += ok ? 0 : 1; }, "", "");
  EXPECT_EQ(failures, 6);

  sdk.HttpPost({}, "api", nullptr);
  sdk.HttpGet({}, "api", nullptr);
  sdk.FetchGameConfig("biz", nullptr);
  sdk.FetchOrbConfig("biz", nullptr);
  VOQSDK::GetWithdrawRecord(nullptr);
  VOQSDK::RequestMicroWithdraw(8, "pay", "acct", "name", 1.0, nullptr, "", "");
  sdk.AddNotify("id", 1, "title", "body", "");
  sdk.RemoteNotify("id");
}

}  // namespace
}  // namespace VOQ::testing
