#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/netmarvel/net_ad_listener.h"
#include "sdk/ads/netmarvel/net_marvel_ads.h"
#include "sdk/ads/netmarvel/sdk_mgr.h"
#include "tests/sdk/ads/ad_test_support.h"

namespace VOQ {
namespace {

// Writes each forwarded call into a log that outlives it.
class LoggingListener final : public AdInteractionListener {
 public:
  explicit LoggingListener(std::vector<std::string>& log) : log_(log) {}
  void OnAdLoaded(double price) override { log_.push_back("loaded " + std::to_string(price)); }
  void OnAdLoadFailed(int code, const std::string& message) override {
    log_.push_back("load failed " + std::to_string(code) + " " + message);
  }
  void OnAdShow() override { log_.push_back("show"); }
  void OnAdShowFailed(int code, const std::string& message) override {
    log_.push_back("show failed " + std::to_string(code) + " " + message);
  }
  void OnAdClicked() override { log_.push_back("clicked"); }
  void OnAdClosed() override { log_.push_back("closed"); }
  void OnReward() override { log_.push_back("reward"); }

 private:
  std::vector<std::string>& log_;
};

class NetMarvelBridgeTest : public ::testing::Test, protected testing::AdFixture {
 protected:
  ~NetMarvelBridgeTest() override { SdkMgr::Reset(); }

  // Every method Java calls on the proxy, in the interface's order.
  static void CallEverything(JavaAdListenerProxy& proxy) {
    proxy.onAdLoaded(1500);
    proxy.onAdLoadFailed(3, "no fill");
    proxy.onAdShow();
    proxy.onAdShowFailed(5, "broken");
    proxy.onAdClicked();
    proxy.onAdClosed();
    proxy.onReward();
  }
};

TEST_F(NetMarvelBridgeTest, TheProxyForwardsEachCallAndWithoutAListenerIgnoresThem) {
  std::vector<std::string> log;
  auto listener = std::make_shared<LoggingListener>(log);
  NetAdListener proxy(listener);
  CallEverything(proxy);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded 1500.000000", "load failed 3 no fill", "show",
                                           "show failed 5 broken", "clicked", "closed", "reward"}));

  log.clear();
  listener.reset();
  CallEverything(proxy);
  NetAdListener none({});
  CallEverything(none);
  EXPECT_TRUE(log.empty());
}

TEST_F(NetMarvelBridgeTest, WrappersMakeTheNamedJavaObjectAndCallItByName) {
  std::vector<std::string> log;
  auto listener = std::make_shared<LoggingListener>(log);
  NetMarvelRewardVideoAd video("placement-v", listener);
  NetMarvelInterstitiaAd interstitial("placement-i", listener);
  ASSERT_EQ(netMarvel->objects.size(), 2u);
  EXPECT_EQ(netMarvel->objects[0]->javaClass, kNetMarvelVideoClass);
  EXPECT_EQ(netMarvel->objects[0]->placementId, "placement-v");
  EXPECT_EQ(netMarvel->objects[1]->javaClass, kNetMarvelInterstitialClass);

  video.Load();
  video.Show();
  netMarvel->objects[0]->ready = true;
  EXPECT_TRUE(video.IsReady());
  EXPECT_FALSE(interstitial.IsReady());
  EXPECT_EQ(netMarvel->objects[0]->calls,
            (std::vector<std::string>{"setListener", "load", "show", "isReady"}));

  // The proxy handed to Java forwards to the wrapper's listener.
  netMarvel->objects[0]->listener->onReward();
  EXPECT_EQ(log, std::vector<std::string>{"reward"});
}

TEST_F(NetMarvelBridgeTest, AWrapperOfAMissingClassDoesNothing) {
  ScopedSdkPlatform nothing{[](SdkPlatform& p) { p.netMarvel = nullptr; }};
  NetMarvelRewardVideoAd video("placement", {});
  video.Load();
  video.Show();
  EXPECT_FALSE(video.IsReady());
}

TEST_F(NetMarvelBridgeTest, SdkMgrStartsTheLibraryOnceUnderItsKeptObject) {
  SdkMgr::Init("app-1");
  SdkMgr::Init("app-2");
  EXPECT_TRUE(SdkMgr::isInitialized());
  EXPECT_EQ(netMarvel->statics,
            std::vector<std::string>{std::string(kNetMarvelUtilsClass) + ".init(app-1)"});
  SdkMgr* manager = world.FindObjectOfType<SdkMgr>(true);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject().name(), SdkMgr::kObjectName);
  EXPECT_EQ(manager->gameObject().scene(), &world.persistentScene());
  ASSERT_NE(ImpController::Instance(), nullptr);
  EXPECT_EQ(ImpController::Instance()->gameObject().parent(), &manager->gameObject());
  EXPECT_EQ(ImpController::Instance()->gameObject().name(), ImpController::kObjectName);

  SdkMgr::SetAdDebug(true);
  SdkMgr::SetLogDebug(false);
  EXPECT_EQ(netMarvel->statics.back(), std::string(kNetMarvelUtilsClass) + ".setLogDebug(false)");
}

TEST_F(NetMarvelBridgeTest, InTheEditorTheHelperClassIsNeverBound) {
  AdEnvironment editor;
  editor.inEditor = true;
  AdEnvironment::Set(editor);
  SdkMgr::Init("app-1");
  EXPECT_TRUE(netMarvel->statics.empty());
}

}  // namespace
}  // namespace VOQ
