/*
 * Drives the four HTTP services over loopback HTTPS, against a TestBackend for whole exchanges and
 * against a scripted server for broken, slow or odd answers. ClientWorld attaches the services to
 * one object and steps the frames on which their callbacks arrive, so a test starts a call, pumps
 * until its flag is set and then checks the result. Configuration has to be in place before a
 * service's Init; tests that change the address or the secret call Init again. The login token is
 * static and shared, so it is cleared with each ClientWorld.
 */
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/net/network_reachability.h"
#include "engine/net/web_client.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/world.h"
#include "sdk/core/encry_util.h"
#include "sdk/core/utils.h"
#include "sdk/core/voq_config.h"
#include "sdk/net/config_services.h"
#include "sdk/net/http_net_config_sources.h"
#include "sdk/net/http_stat.h"
#include "sdk/net/http_wire.h"
#include "sdk/net/http_ynd.h"
#include "sdk/net/server_time_mgr.h"
#include "tests/engine/net/loopback_https.h"
#include "tests/sdk/core/scoped_config.h"
#include "tests/sdk/core/temp_prefs.h"
#include "tests/support/test_backend.h"

namespace VOQ {
namespace {

// The TestBackend is built with this same pair. A client configured with another secret is turned
// away as "unauthorised", which the wrong-secret test relies on.
constexpr const char* kAppKey = "client-test-key";
constexpr const char* kAppSecret = "client-test-secret";

// printLog is on because the front-end log writes nothing without it, and the test that searches
// the log for private values would then pass without having looked at anything.
VOQConfig ConfigFor(const std::string& url, const std::string& secret = kAppSecret) {
  VOQConfig config;
  config.serverUrl = url;
  config.appKey = kAppKey;
  config.appSecret = secret;
  config.printLog = true;
  return config;
}

// A world with routines, a web client trusting `caFile`, and the four services on one
// persistent object.
class ClientWorld {
 public:
  explicit ClientWorld(const std::string& caFile) : client_(world_, {caFile}) {
    engine::GameObject& object = world_.CreateObject("VOQSDK");
    world_.DontDestroyOnLoad(object);
    ynd = &object.AddComponent<HttpYnd>();
    game = &object.AddComponent<HttpGame>();
    strategy = &object.AddComponent<HttpStrategy>();
    stat = &object.AddComponent<HttpStat>();
    // The element type is spelled out because a bare braced list of four different pointer types
    // has no common type for the loop to deduce.
    for (HttpService* service : std::vector<HttpService*>{ynd, game, strategy, stat})
      service->Init();
  }
  // The token and the user are static members that outlive this world; clearing them keeps one
  // test's login from reaching the next.
  ~ClientWorld() {
    HttpYnd::Token.clear();
    HttpYnd::UserInfo.reset();
  }

  // Steps frames until `done` holds (bounded, so a lost callback fails instead of hanging).
  template <class Condition>
  void PumpUntil(Condition done) {
    // Four hundred frames of 1/60 s are about 6.7 simulated seconds. Waiting on the client first
    // while something is in flight keeps those frames from running out before a real answer has
    // come over the loopback connection.
    for (int i = 0; i < 400 && !done(); ++i) {
      if (client_.inFlight() > 0) client_.WaitForFinished(15.0);
      world_.Tick(1.0 / 60.0);
    }
    // A fatal assertion needs a function that returns void, and it ends only this function, not
    // the test that called it.
    ASSERT_TRUE(done());
  }
  // Steps until nothing is in flight.
  void Settle() {
    // Tests call this after the first answer, so that a stray retry still under way is finished
    // before calls are counted. With nothing in flight it runs no frame at all.
    PumpUntil([this] { return client_.inFlight() == 0; });
  }

  HttpYnd* ynd = nullptr;
  HttpGame* game = nullptr;
  HttpStrategy* strategy = nullptr;
  HttpStat* stat = nullptr;
  // The runner and the client are built from the world, so it is declared ahead of them, which
  // also makes it the last of the three to be destroyed.
  engine::World world_;
  engine::RoutineRunner runner_{world_};
  engine::WebClient client_;
};

class BackendClientTest : public ::testing::Test {
 protected:
  // The order is fixed: the backend must run before its address and certificate can be handed on,
  // and the configuration must stand before ClientWorld, whose constructor calls Init on the
  // services.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(backend_.Start());
    config_ = std::make_unique<ScopedConfig>(ConfigFor(backend_.url()));
    sdk_ = std::make_unique<ClientWorld>(backend_.certificateFile());
  }
  // The client side goes first, so no service is left talking to a backend that has already
  // stopped.
  void TearDown() override {
    sdk_.reset();
    backend_.Stop();
  }

  // Logs in and waits for the answer. An empty result means no answer yet, which is different from
  // a refused login; if the pump gives up, value_or turns it into false. The callback writes to a
  // local variable, so it has to run before this returns.
  bool LogIn() {
    std::optional<bool> result;
    sdk_->ynd->Login(
        [&](bool success, const std::string&, const YndLoginResponse*) { result = success; });
    sdk_->PumpUntil([&] { return result.has_value(); });
    return result.value_or(false);
  }

  testing::TempPlayerPrefs prefs_;
  test_support::TestBackend backend_{kAppKey, kAppSecret};
  std::unique_ptr<ScopedConfig> config_;
  std::unique_ptr<ClientWorld> sdk_;
};

TEST_F(BackendClientTest, LoginKeepsTheTokenAndReturnsTheServerTime) {
  int calls = 0;
  std::string userId;
  std::string curTime;
  sdk_->ynd->Login([&](bool success, const std::string&, const YndLoginResponse* user) {
    ++calls;
    ASSERT_TRUE(success);
    ASSERT_NE(user, nullptr);
    userId = user->userID;
    curTime = user->curTime;
  });
  sdk_->PumpUntil([&] { return calls > 0; });
  sdk_->Settle();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(HttpYnd::Token.empty());
  EXPECT_FALSE(userId.empty());
  EXPECT_TRUE(ServerTimeMgr::ParseServerTime(curTime)) << curTime;
  // A login that succeeds at the first attempt leaves the retry budget whole.
  EXPECT_EQ(sdk_->ynd->loginRetriesLeft(), HttpYnd::kLoginRetries);
}

TEST_F(BackendClientTest, LogsNeverShowTheTokenOrPayoutDetails) {
  // Capturing starts before the login, so the messages of both the login and the payout are
  // searched.
  engine::ScopedLogCapture logs;
  ASSERT_TRUE(LogIn());
  std::optional<bool> paid;
  sdk_->ynd->RequestMicroWithdraw(
      HttpYnd::kCashAsset, "payerMax-PIX", "acct-5521", "Ana Lima", 1.5,
      [&](bool success) { paid = success; }, "CPF", "123.456.789-00");
  sdk_->PumpUntil([&] { return paid.has_value(); });
  EXPECT_TRUE(*paid);
  for (const auto& [level, text] : logs.messages()) {
    // The token searched for is the one this login brought. It must not be empty, since an empty
    // string is found at position 0 of any text and the check would fail.
    for (const std::string& secret :
         {HttpYnd::Token, std::string("acct-5521"), std::string("Ana Lima"),
          std::string("123.456.789-00"), std::string(kAppSecret)})
      EXPECT_EQ(text.find(secret), std::string::npos) << text;
  }
}

TEST_F(BackendClientTest, EveryOperationRoundTrips) {
  ASSERT_TRUE(LogIn());

  std::optional<bool> configDone, strategyDone, statDone, payoutDone, recordsDone;
  std::vector<GameConfig> entries;
  std::vector<OrbData> strategies;
  // Four requests are started back to back on four different services and awaited together. Each
  // callback sets its own flag, so the order of the answers does not matter.
  sdk_->game->FetchConfig("gameCommon,netConfig", [&](bool success, std::vector<GameConfig> list) {
    configDone = success;
    entries = std::move(list);
  });
  sdk_->strategy->Fetch("netConfig", [&](bool success, std::vector<OrbData> list) {
    strategyDone = success;
    strategies = std::move(list);
  });
  BigData batch;
  batch.tableName = "event";
  batch.versioncode = 13;
  batch.logContent = "row-1";
  sdk_->stat->SendEvent(batch, [&](bool success) { statDone = success; });
  sdk_->ynd->RequestMicroWithdraw(
      HttpYnd::kCashAsset, "Paypal", "me@example.com", "", 2.25,
      [&](bool success) { payoutDone = success; }, "", "");
  sdk_->PumpUntil([&] { return configDone && strategyDone && statDone && payoutDone; });
  EXPECT_TRUE(*configDone);
  EXPECT_FALSE(entries.empty());
  EXPECT_TRUE(*strategyDone);
  EXPECT_TRUE(*statDone);
  EXPECT_TRUE(*payoutDone);

  // Asked for only after the payout was answered; sent alongside it, the list could come back
  // before the payout was stored.
  WithdrawRecordData records;
  sdk_->ynd->GetWithdrawRecord([&](bool success, const WithdrawRecordData* data) {
    recordsDone = success;
    if (data) records = *data;
  });
  sdk_->PumpUntil([&] { return recordsDone.has_value(); });
  EXPECT_TRUE(*recordsDone);
  ASSERT_EQ(records.list.size(), 1u);
  EXPECT_EQ(records.list[0].zhifufangshi, "Paypal");
  EXPECT_FLOAT_EQ(records.list[0].total, 2.25f);

  // Push token, notification and AppsFlyer id calls.
  std::optional<bool> added, removed;
  std::string addMessage;
  // These three calls take no callback, so the Settle at the end of the test is what lets them
  // finish before the world is torn down.
  sdk_->ynd->SetFirebaseToken("push-token-1");
  sdk_->ynd->UpdateFirebaseToken("push-token-1");
  sdk_->ynd->UploadAppsflyerID("af-123");
  sdk_->ynd->AddNotification("daily", 60, "Title", "Body", "",
                             [&](bool success, const std::string& msg) {
                               added = success;
                               addMessage = msg;
                             });
  sdk_->PumpUntil([&] { return added.has_value(); });
  EXPECT_TRUE(*added) << addMessage;
  // Sent only once the addition is confirmed, so that there is a "daily" notification to remove.
  sdk_->ynd->RemoveNotification("daily",
                                [&](bool success, const std::string&) { removed = success; });
  sdk_->PumpUntil([&] { return removed.has_value(); });
  EXPECT_TRUE(*removed);
  sdk_->Settle();
}

TEST_F(BackendClientTest, APayoutSentTwiceUnderItsRequestIdIsStoredOnce) {
  ASSERT_TRUE(LogIn());
  const WithdrawRequest request =
      HttpYnd::MakeWithdrawRequest(HttpYnd::kCashAsset, "Paypal", "me@example.com", "", 10, "", "");
  std::vector<BusinessAnswer> answers;
  // Each round waits for its own answer, one after the first send and two after the second, so the
  // second is a true repeat of a payout already handled and not a race between two.
  for (int i = 0; i < 2; ++i) {
    sdk_->ynd->SendPayout(request, "tier-1-request",
                          [&](const BusinessAnswer& answer) { answers.push_back(answer); });
    sdk_->PumpUntil([&] { return answers.size() == static_cast<size_t>(i + 1); });
  }
  for (const BusinessAnswer& answer : answers) {
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(HttpYnd::VerdictOf(answer), HttpYnd::PayoutVerdict::Paid);
  }
  // A payment type the backend does not pay to is a definite refusal.
  std::optional<BusinessAnswer> refused;
  sdk_->ynd->SendPayout(
      HttpYnd::MakeWithdrawRequest(HttpYnd::kCashAsset, "error", "me@example.com", "", 10, "", ""),
      "tier-2-request", [&](const BusinessAnswer& answer) { refused = answer; });
  sdk_->PumpUntil([&] { return refused.has_value(); });
  EXPECT_TRUE(refused->answered);
  EXPECT_NE(refused->code, 0);
  EXPECT_EQ(HttpYnd::VerdictOf(*refused), HttpYnd::PayoutVerdict::Refused);

  std::optional<WithdrawRecordData> records;
  sdk_->ynd->GetWithdrawRecord(
      [&](bool, const WithdrawRecordData* data) { records = data ? *data : WithdrawRecordData{}; });
  sdk_->PumpUntil([&] { return records.has_value(); });
  // Two accepted sends of 10 under one request id and one refused send leave a single record of
  // 10, not two records and not a total of 20.
  ASSERT_EQ(records->list.size(), 1u);
  EXPECT_FLOAT_EQ(records->list[0].total, 10.0f);
  sdk_->Settle();
}

TEST(PayoutVerdictTest, OnlyAnswersAboutThePayoutDecideIt) {
  // Being answered is looked at before the code: code 0 means Paid with an answer and Undecided
  // without one. Among the answered codes, 1005 and 5000 say nothing about the payout itself, so
  // they stay Undecided where 2001 and 1006 are refusals.
  const struct {
    bool answered;
    int code;
    HttpYnd::PayoutVerdict verdict;
  } cases[] = {
      {true, 0, HttpYnd::PayoutVerdict::Paid},
      {true, 2001, HttpYnd::PayoutVerdict::Refused},
      {true, 1006, HttpYnd::PayoutVerdict::Refused},
      {true, 1005, HttpYnd::PayoutVerdict::Undecided},  // the login token was not accepted
      {true, 5000, HttpYnd::PayoutVerdict::Undecided},  // the backend failed to store
      {false, 0, HttpYnd::PayoutVerdict::Undecided},
      {false, -1, HttpYnd::PayoutVerdict::Undecided},
  };
  for (const auto& c : cases) {
    BusinessAnswer answer;
    answer.answered = c.answered;
    answer.code = c.code;
    EXPECT_EQ(HttpYnd::VerdictOf(answer), c.verdict) << c.answered << " " << c.code;
  }
}

TEST_F(BackendClientTest, GenericGetReachesTheServiceAndRefusesSeparators) {
  ASSERT_TRUE(LogIn());
  std::optional<bool> sent, refused;
  int refusedCode = 0;
  sdk_->ynd->Get(
      {{"id", "af-456"}}, "/user/afId",
      [&](bool success, const std::string&, int, const std::string&) { sent = success; });
  // Placed in a query string as it stands, this value would end the first id and add a second one,
  // id=other.
  sdk_->ynd->Get({{"id", "af&id=other"}}, "/user/afId",
                 [&](bool success, const std::string&, int code, const std::string&) {
                   refused = success;
                   refusedCode = code;
                 });
  // Compared before any frame is stepped. An empty optional does not equal false, so this holds
  // only if the callback already ran inside Get.
  EXPECT_EQ(refused, false) << "refused at once, without a request";
  EXPECT_EQ(refusedCode, -1);
  sdk_->PumpUntil([&] { return sent.has_value(); });
  EXPECT_TRUE(*sent);
}

TEST_F(BackendClientTest, NetworkConfigurationLoadsFromTheService) {
  NetConfigMgr::Reset();
  NetConfigMgr::SetSources(std::make_shared<HttpNetConfigSources>());
  config_->config().useLocalValueConfig = true;
  std::optional<bool> loaded;
  NetConfigMgr::LoadNetConfig([&](bool done) { loaded = done; });
  sdk_->PumpUntil([&] { return loaded.has_value(); });
  EXPECT_TRUE(*loaded);
  // The sources and the loaded configuration belong to the class, not to this fixture, so both are
  // cleared before the next test.
  NetConfigMgr::SetSources(nullptr);
  NetConfigMgr::Reset();
}

TEST_F(BackendClientTest, WrongSecretSpendsTheRetryBudgetAndReportsOnce) {
  config_->config().appSecret = "not-the-secret";
  // The service was set up with the right secret in SetUp; it takes the changed one from the
  // configuration by running Init again.
  sdk_->ynd->Init();
  int calls = 0;
  std::string message;
  sdk_->ynd->Login([&](bool success, const std::string& msg, const YndLoginResponse* user) {
    ++calls;
    EXPECT_FALSE(success);
    EXPECT_EQ(user, nullptr);
    message = msg;
  });
  sdk_->PumpUntil([&] { return calls > 0; });
  sdk_->Settle();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(message, "unauthorised");
  // Below zero means the budget is spent: with three retries allowed, the first attempt and all
  // three retries have failed.
  EXPECT_EQ(sdk_->ynd->loginRetriesLeft(), -1);
  EXPECT_TRUE(HttpYnd::Token.empty());
}

TEST_F(BackendClientTest, ServiceRefusesABadDigestAndATamperedBody) {
  // Raw exchanges made with the client's own headers but a changed digest or body.
  const std::string plain = R"({"method":"login","batId":"b1"})";
  // Sends one hand-made request and gives back the business code of the decrypted answer. An
  // answer without a code reads as -1, so it cannot pass for the success code 0.
  const auto send = [&](const std::string& body, const std::string& digest) {
    engine::WebRequest request;
    request.method = "POST";
    request.url = backend_.url();
    request.body = body;
    request.timeoutSeconds = 10;
    for (const auto& [name, value] : sdk_->ynd->headers().entries())
      request.headers.Set(name, value);
    // Set after the client's own headers are copied, so the digest under test is the one that goes
    // out.
    request.headers.Set("X-Sign", digest);
    auto operation = sdk_->client_.Send(request);
    sdk_->PumpUntil([&] { return operation->isDone(); });
    return nlohmann::json::parse(sdk_->ynd->Decrypt(operation->response().body)).value("code", -1);
  };
  const std::string cipher = sdk_->ynd->Encrypt(plain);
  // The digest is taken over the plain text, not over the cipher text that travels. In the next
  // check a single added space gives another digest and the answer 1002.
  EXPECT_EQ(send(cipher, Utils::MD5String(plain)), 0);
  EXPECT_EQ(send(cipher, Utils::MD5String(plain + " ")), 1002);
  std::string tampered = cipher;
  // The new character is sure to differ from the old one: an 'A' becomes 'B' and anything else
  // becomes 'A'. The digest sent still belongs to the untouched text, so the refusal comes from
  // the body alone.
  tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
  EXPECT_NE(send(tampered, Utils::MD5String(plain)), 0);
}

// A service that answers as the test says, to drive the client's failure paths.
class ScriptedServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    https_.server().Post("/", [this](const httplib::Request& request, httplib::Response& out) {
      {
        // Handlers run on the server's own threads while the test reads the list from its thread,
        // so both sides take this lock.
        std::lock_guard lock(receivedMutex_);
        received_.push_back(request.headers);
      }
      // Status and answer are read here without the lock, so a test changes them only between
      // requests, when nothing is in flight.
      out.status = status_;
      out.set_content(answer_, "text/plain");
    });
    https_.server().Post("/stall", [this](const httplib::Request&, httplib::Response& out) {
      // Holds the answer back until TearDown releases it, or for ten seconds at most; tests that
      // use this route first cut the service's time-out to 0.3 seconds.
      release_.wait_for(std::chrono::seconds(10));
      out.set_content("", "text/plain");
    });
    https_.Start();
    config_ = std::make_unique<ScopedConfig>(ConfigFor(https_.url()));
    sdk_ = std::make_unique<ClientWorld>(https_.caFile().string());
  }
  void TearDown() override {
    // Comes first so that a handler still waiting on the stall route ends now and does not hold
    // the server up for the rest of its ten seconds.
    releaser_.set_value();
    sdk_.reset();
  }

  // Uses the cipher of the game service, which the ynd service reads as well; the login tests
  // depend on that. It needs the ClientWorld, so it works only after SetUp has built it.
  std::string Encrypted(const std::string& plain) { return sdk_->game->Encrypt(plain); }

  // The headers of every POST the service received, in order of arrival.
  std::vector<httplib::Headers> Received() {
    // Hands out a copy made under the lock, so a caller can walk through it while the server goes
    // on receiving.
    std::lock_guard lock(receivedMutex_);
    return received_;
  }
  // Keeps a missing header, an empty optional, apart from one that was sent empty. Names match
  // whatever their case, as httplib compares them.
  static std::optional<std::string> HeaderOf(const httplib::Headers& headers,
                                             const std::string& name) {
    const auto found = headers.find(name);
    return found == headers.end() ? std::nullopt : std::optional<std::string>(found->second);
  }

  // Counts the calls as well as keeping the last result, so a callback that runs twice is noticed.
  struct Outcome {
    int calls = 0;
    bool success = false;
    int code = 0;
    std::string msg;
  };
  // Posts through the game service and waits for the result. The callback writes into a local
  // variable, so Settle runs before the return to let any late callback arrive while that variable
  // still exists.
  Outcome PostThroughGame(const std::string& api = "anything") {
    Outcome outcome;
    sdk_->game->Post(nullptr, api,
                     [&](bool success, const std::string& msg, int code, const std::string&) {
                       ++outcome.calls;
                       outcome.success = success;
                       outcome.code = code;
                       outcome.msg = msg;
                     });
    sdk_->PumpUntil([&] { return outcome.calls > 0; });
    sdk_->Settle();
    return outcome;
  }

  std::mutex receivedMutex_;
  std::vector<httplib::Headers> received_;
  std::promise<void> releaser_;
  // Made from releaser_, which therefore has to be declared above it. It is shared so that several
  // stalled handlers can wait for the one release.
  std::shared_future<void> release_ = releaser_.get_future().share();
  int status_ = 200;
  std::string answer_;
  testing::TempPlayerPrefs prefs_;
  nettest::LoopbackHttps https_;
  std::unique_ptr<ScopedConfig> config_;
  std::unique_ptr<ClientWorld> sdk_;
};

TEST_F(ScriptedServiceTest, SuccessIsBusinessCodeZeroOnly) {
  answer_ = Encrypted(R"({"code":0,"msg":"ok","data":{"a":1}})");
  Outcome ok = PostThroughGame();
  EXPECT_TRUE(ok.success);
  EXPECT_EQ(ok.calls, 1);
  // The HTTP status is still 200, so it is the business code 7 alone that turns this into a
  // failure.
  answer_ = Encrypted(R"({"code":7,"msg":"nope"})");
  Outcome refused = PostThroughGame();
  EXPECT_FALSE(refused.success);
  EXPECT_EQ(refused.code, 7);
  EXPECT_EQ(refused.msg, "nope");
}

TEST_F(ScriptedServiceTest, PlainJsonAnswerIsRead) {
  answer_ = R"({"code":0,"msg":"plain"})";
  std::optional<bool> done;
  sdk_->ynd->Post(nullptr, "x", [&](bool success, const std::string&, int, const std::string&) {
    done = success;
  });
  sdk_->PumpUntil([&] { return done.has_value(); });
  EXPECT_TRUE(*done);
}

TEST_F(ScriptedServiceTest, EveryBrokenAnswerFailsExactlyOnce) {
  struct Case {
    const char* label;
    int status;
    std::string body;
    int code;
    std::string msg;
  };
  // An HTTP failure reports its status as the code and the decrypted body as the message. An
  // unusable answer under status 200 reports -1, with the answer's own msg where the JSON could be
  // read and a fixed text otherwise. Code 0.5 matters because cutting it to an integer would give
  // 0, which is success.
  const std::vector<Case> cases = {
      {"server error with an encrypted body", 500, Encrypted("backend down"), 500, "backend down"},
      {"empty answer", 200, "", -1, "empty answer"},
      {"not JSON", 200, Encrypted("<html>"), -1, "unreadable answer"},
      {"wrong member type", 200, Encrypted(R"({"code":"zero"})"), -1, "unreadable answer"},
      {"no code member", 200, Encrypted(R"({"msg":"stored","data":{}})"), -1, "stored"},
      {"a code that is not an integer", 200, Encrypted(R"({"code":0.5,"msg":"half"})"), -1, "half"},
      {"tampered cipher text", 200, "AAAAAAAAAAAAAAAAAAAAAA==", -1, "unreadable answer"},
  };
  for (const Case& c : cases) {
    status_ = c.status;
    answer_ = c.body;
    const Outcome outcome = PostThroughGame();
    EXPECT_EQ(outcome.calls, 1) << c.label;
    EXPECT_FALSE(outcome.success) << c.label;
    EXPECT_EQ(outcome.code, c.code) << c.label;
    EXPECT_EQ(outcome.msg, c.msg) << c.label;
  }
}

TEST_F(ScriptedServiceTest, LoginFailsAfterOneAttemptAndThreeRetries) {
  answer_ = Encrypted(R"({"code":5,"msg":"busy"})");
  int calls = 0;
  std::string message;
  sdk_->ynd->Login([&](bool success, const std::string& msg, const YndLoginResponse*) {
    ++calls;
    EXPECT_FALSE(success);
    message = msg;
  });
  sdk_->PumpUntil([&] { return calls > 0; });
  sdk_->Settle();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(message, "busy");
  EXPECT_EQ(Received().size(), 4u) << "one attempt and three retries reach the service";
  // The budget is for the life of the service: the next failure reports after one attempt.
  sdk_->ynd->Login([&](bool, const std::string&, const YndLoginResponse*) { ++calls; });
  sdk_->PumpUntil([&] { return calls > 1; });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Received().size(), 5u);
}

TEST_F(ScriptedServiceTest, EveryServiceTimesOutAfterTenSeconds) {
  EXPECT_EQ(HttpService::kTimeoutSeconds, 10);
  // The list is typed by its base class, since four different pointer types give the loop no
  // common element type.
  for (const HttpService* service :
       std::vector<const HttpService*>{sdk_->ynd, sdk_->game, sdk_->strategy, sdk_->stat})
    EXPECT_EQ(service->timeoutSeconds(), 10);
}

TEST_F(ScriptedServiceTest, TokenIsLeftOutOfTheCallsThatNeedNone) {
  // The login answer brings the token that the later calls carry.
  answer_ = Encrypted(
      R"({"code":0,"msg":"ok","data":{"assToken":"session-token","curTime":"2026-03-31 23:59:30"}})");
  int answered = 0;
  // Takes arguments of any number and type, so one counter serves callbacks with different
  // signatures.
  const auto count = [&](auto&&...) { ++answered; };
  // In order: the calls without the token, then the calls with it.
  sdk_->ynd->Login(count);
  // Each call is answered before the next is sent. That fixes the order of arrival, on which the
  // labels and the split after the fourth request both rest.
  sdk_->PumpUntil([&] { return answered == 1; });
  sdk_->game->FetchConfig("gameCommon", count);
  sdk_->PumpUntil([&] { return answered == 2; });
  sdk_->strategy->Fetch("startup", count);
  sdk_->PumpUntil([&] { return answered == 3; });
  sdk_->ynd->Post(nullptr, "login", count);
  sdk_->PumpUntil([&] { return answered == 4; });
  BigData batch;
  batch.tableName = "event";
  batch.logContent = "row";
  sdk_->stat->SendEvent(batch, count);
  sdk_->PumpUntil([&] { return answered == 5; });
  sdk_->ynd->RequestMicroWithdraw(HttpYnd::kCashAsset, "Paypal", "a@example.com", "", 1, count, "",
                                  "");
  sdk_->PumpUntil([&] { return answered == 6; });
  // FetchConfig left the token out, yet a generic Post of "gameConfig" carries it, whereas "login"
  // goes without it even through the generic Post.
  sdk_->game->Post(nullptr, "gameConfig", count);
  sdk_->PumpUntil([&] { return answered == 7; });
  sdk_->Settle();

  const std::vector<httplib::Headers> received = Received();
  ASSERT_EQ(received.size(), 7u);
  const char* const labels[] = {"login", "gameConfig", "strategy",          "generic login",
                                "stat",  "withdraw",   "generic gameConfig"};
  for (size_t i = 0; i < received.size(); ++i) {
    // Where no token is due the header goes out empty, which the service reads as absent.
    EXPECT_EQ(HeaderOf(received[i], "X-Token").value_or(""), i < 4 ? "" : "session-token")
        << labels[i];
  }
}

TEST_F(ScriptedServiceTest, EveryRequestCarriesAFreshNonce) {
  answer_ = Encrypted(R"({"code":0,"msg":"ok"})");
  constexpr int kRequests = 20;
  int answered = 0;
  for (int i = 0; i < kRequests; ++i) {
    sdk_->game->Post(nullptr, "anything",
                     [&](bool, const std::string&, int, const std::string&) { ++answered; });
    sdk_->PumpUntil([&] { return answered == i + 1; });
  }
  std::set<std::string> nonces;
  for (const httplib::Headers& headers : Received()) {
    // A missing header becomes an empty text and so fails the length check of 32 just below.
    const std::string nonce = HeaderOf(headers, "X-Nonce").value_or("");
    EXPECT_EQ(nonce.size(), 32u);
    EXPECT_EQ(nonce.find_first_not_of("0123456789abcdef"), std::string::npos) << nonce;
    nonces.insert(nonce);
  }
  // The set drops repeats, so it reaches 20 only if no two of the 20 requests shared a nonce.
  EXPECT_EQ(nonces.size(), static_cast<size_t>(kRequests));
}

TEST_F(ScriptedServiceTest, LoginAnswerWithAnUnreadableServerTimeFails) {
  // The code and the token are good, so only the time "soon" can fail this login, and the token
  // must not be kept from an answer that is turned down.
  answer_ = Encrypted(R"({"code":0,"data":{"assToken":"t","curTime":"soon"}})");
  std::optional<bool> done;
  sdk_->ynd->Login(
      [&](bool success, const std::string&, const YndLoginResponse*) { done = success; });
  sdk_->PumpUntil([&] { return done.has_value(); });
  EXPECT_FALSE(*done);
  EXPECT_TRUE(HttpYnd::Token.empty());
}

TEST_F(ScriptedServiceTest, TimeOutAndUnreachableServerFail) {
  sdk_->game->SetTimeoutSeconds(0.3);
  // The stall route is reached through the base URL, so point a service at it.
  config_->config().serverUrl = https_.url() + "/stall";
  sdk_->game->Init();
  const Outcome stalled = PostThroughGame();
  EXPECT_EQ(stalled.calls, 1);
  EXPECT_FALSE(stalled.success);
  EXPECT_EQ(stalled.code, -1);

  // Counts on nothing listening at this loopback port, so the connection itself fails and no
  // answer ever exists.
  config_->config().serverUrl = "https://127.0.0.1:1";
  sdk_->game->Init();
  const Outcome unreachable = PostThroughGame();
  EXPECT_EQ(unreachable.calls, 1);
  EXPECT_FALSE(unreachable.success);
  EXPECT_EQ(unreachable.code, -1);
  EXPECT_FALSE(unreachable.msg.empty());
}

TEST_F(ScriptedServiceTest, APayoutCarriesItsRequestIdAndTellsSilenceFromARefusal) {
  const WithdrawRequest request =
      HttpYnd::MakeWithdrawRequest(HttpYnd::kCashAsset, "Paypal", "me@example.com", "", 5, "", "");
  // Sends the same payout under the same id each time and waits until it is fully settled, so the
  // scripted answer can be changed before the next send.
  const auto send = [&] {
    std::optional<BusinessAnswer> answer;
    sdk_->ynd->SendPayout(request, "request-7", [&](const BusinessAnswer& a) { answer = a; });
    sdk_->PumpUntil([&] { return answer.has_value(); });
    sdk_->Settle();
    return *answer;
  };
  answer_ = Encrypted(R"({"code":2001,"msg":"refused"})");
  const BusinessAnswer refused = send();
  EXPECT_TRUE(refused.answered);
  EXPECT_EQ(refused.code, 2001);
  EXPECT_EQ(refused.msg, "refused");
  answer_ = Encrypted(R"({"msg":"no code"})");
  EXPECT_FALSE(send().answered) << "an answer without a business code decides nothing";
  status_ = 502;
  answer_ = "";
  EXPECT_FALSE(send().answered);
  std::vector<std::string> nonces;
  for (const httplib::Headers& headers : Received())
    nonces.push_back(HeaderOf(headers, std::string(wire::kNonceHeader)).value_or(""));
  // The request id travels as the nonce, so here it repeats where other requests get a fresh one.
  // Three entries for three sends also show that a payout without a clear answer is not sent again
  // on its own.
  EXPECT_EQ(nonces, (std::vector<std::string>{"request-7", "request-7", "request-7"}));

  sdk_->ynd->SetTimeoutSeconds(0.3);
  config_->config().serverUrl = https_.url() + "/stall";
  sdk_->ynd->Init();
  EXPECT_FALSE(send().answered) << "a time-out";
}

TEST_F(ScriptedServiceTest, NoNetworkFailsWithoutARequest) {
  engine::SetNetworkReachable(false);
  std::optional<int> code;
  sdk_->game->Post(nullptr, "x",
                   [&](bool, const std::string&, int c, const std::string&) { code = c; });
  // Reachability is a setting of the engine and not of this fixture, so it is put back at once.
  // The code is then checked without stepping a frame, which shows that the callback ran inside
  // Post.
  engine::SetNetworkReachable(true);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(sdk_->client_.inFlight(), 0u);
}

TEST_F(ScriptedServiceTest, StatisticsFallBackToTheServerAddress) {
  // ConfigFor sets no statistics address, so the service takes the server's.
  EXPECT_EQ(sdk_->stat->baseUrl(), VOQConfig::ServerUrl());
  config_->config().statUrl = "stats.example.com";
  sdk_->stat->Init();
  // An address configured without a scheme comes out with https in front.
  EXPECT_EQ(sdk_->stat->baseUrl(), "https://stats.example.com");
}

}  // namespace
}  // namespace VOQ
