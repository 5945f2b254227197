/*
 * Runs the device-information layer on a settings-backed bridge in place of a phone. Calls go from
 * the VOQDeviceMgr facade to a provider living in the current World, and from there to the
 * DeviceBridge, which reads DeviceSettings. Ids are kept in the player preferences, so a restart
 * is played by reopening those and creating a new world. Other tests cover late answers, mail,
 * toasts and the editor's provider, which needs no bridge.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/world.h"
#include "platform/device/settings_device_bridge.h"
#include "sdk/core/android_device_info.h"
#include "sdk/core/editor_device_info.h"
#include "sdk/core/installation_ids.h"
#include "sdk/core/voq_device_mgr.h"
#include "tests/sdk/core/temp_prefs.h"
#include "tests/sdk/scoped_sdk_platform.h"

namespace VOQ {
namespace {

// The stand-in bridge, counting unique-id requests and able to fail the installed-app check.
class CountingBridge : public DeviceBridge {
 public:
  explicit CountingBridge(platform::DeviceSettings settings = {}) : inner_(std::move(settings)) {}

  std::string CallString(std::string_view method) const override {
    return inner_.CallString(method);
  }
  bool CallBool(std::string_view method) const override { return inner_.CallBool(method); }
  bool IsAppInstalled(std::string_view package) const override {
    // Imitates a Java exception crossing the bridge, for this one package name; other names get
    // the real check.
    if (package == "broken") throw std::runtime_error("java.lang.SecurityException: denied");
    return inner_.IsAppInstalled(package);
  }
  void RequestUniqueId(std::function<void(std::string)> answer) override {
    // Counted before the answer, so requests whose answer is held back are included.
    ++idRequests;
    if (answerLater)
      later = std::move(answer);
    else
      inner_.RequestUniqueId(std::move(answer));
  }
  void ShowToast(std::string_view content, float seconds) override {
    inner_.ShowToast(content, seconds);
  }
  void StartMail(const MailRequest& mail) override { inner_.StartMail(mail); }
  void OpenUrl(std::string_view url) override { inner_.OpenUrl(url); }
  EngineDeviceFacts EngineFacts() const override { return inner_.EngineFacts(); }

  const platform::SettingsDeviceBridge& inner() const { return inner_; }

  int idRequests = 0;
  bool answerLater = false;
  std::function<void(std::string)> later;

 private:
  platform::SettingsDeviceBridge inner_;
};

class DeviceInfoTest : public ::testing::Test {
 protected:
  DeviceInfoTest() {
    platform::DeviceSettings settings;
    // Only the facts the tests compare with fixed text are set. The others keep their defaults and
    // are compared with the settings themselves.
    settings.Set("advertisingId", "gaid-123");
    settings.Set("country", "BR");
    settings.Set("installedApps", "com.whatsapp");
    settings.Set("vpn", "true");
    bridge = std::make_shared<CountingBridge>(settings);
    platform.emplace([this](SdkPlatform& p) { p.device = bridge; });
  }

  // Destroyed in reverse order: the world and its provider go first, while the platform, the
  // bridge and the preferences still exist.
  testing::TempPlayerPrefs prefs;
  std::shared_ptr<CountingBridge> bridge;
  std::optional<ScopedSdkPlatform> platform;
  // Built before the constructor body installs the platform. That works because the tests ask for
  // the provider only afterwards.
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

TEST_F(DeviceInfoTest, DevicePathProviderLivesOnOnePersistentObject) {
  iDeviceInfo& device = VOQDeviceMgr::Instance();
  EXPECT_NE(dynamic_cast<AndroidDeviceInfo*>(&device), nullptr);
  EXPECT_EQ(&VOQDeviceMgr::Instance(), &device);
  const auto& roots = world->persistentScene().roots();
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->name(), VOQDeviceMgr::kObjectName);
  // The provider's object sits in the persistent scene, so replacing the active scene must leave
  // the same instance in place.
  world->ReplaceActiveScene("Game");
  EXPECT_EQ(&VOQDeviceMgr::Instance(), &device);
}

TEST_F(DeviceInfoTest, FactsComeFromTheBridge) {
  iDeviceInfo& device = VOQDeviceMgr::Instance();
  const platform::DeviceSettings& s = bridge->inner().settings();
  EXPECT_EQ(device.country(), "BR");
  EXPECT_EQ(device.androidId(), s.Get("androidId"));
  EXPECT_EQ(device.oaid(), s.Get("oaid"));
  EXPECT_EQ(device.idfv(), s.Get("idfv"));
  EXPECT_EQ(device.pkgName(), s.Get("packageName"));
  EXPECT_EQ(device.VersionName(), s.Get("appVersion"));
  EXPECT_EQ(device.VersionCode(), s.Get("versionCode"));
  // The names are crossed here: brand comes from the setting "deviceModel", and deviceModel from
  // "deviceName". Matching them by name would break both checks.
  EXPECT_EQ(device.brand(), s.Get("deviceModel"));
  EXPECT_EQ(device.deviceModel(), s.Get("deviceName"));
  EXPECT_EQ(device.language(), "English");
  EXPECT_EQ(device.userAgent(), s.Get("userAgent"));
  EXPECT_TRUE(device.isVpn());
  EXPECT_FALSE(device.isRoot());
  EXPECT_FALSE(VOQDeviceMgr::IsEmulator());
  EXPECT_TRUE(device.getAppInstall("com.whatsapp"));
  EXPECT_FALSE(device.getAppInstall("com.other"));
  EXPECT_EQ(device.idfa(), "");
  EXPECT_EQ(device.imei(), "");
}

TEST_F(DeviceInfoTest, FailedInstalledAppCheckIsLoggedAndFalse) {
  engine::ScopedLogCapture log;
  // The bridge throws for this name. The provider has to catch that, log it and answer false, so
  // that a failed check looks like an app that is not installed.
  EXPECT_FALSE(VOQDeviceMgr::Instance().getAppInstall("broken"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SecurityException"));
}

TEST_F(DeviceInfoTest, UniqueIdIsAskedOnceThenAnsweredFromTheStore) {
  std::vector<std::string> answers;
  // The bridge answers within this call and the id is stored, so the next call finds it and makes
  // no second request.
  VOQDeviceMgr::GetUniqueID([&](const std::string& id) { answers.push_back(id); });
  VOQDeviceMgr::GetUniqueID([&](const std::string& id) { answers.push_back(id); });
  EXPECT_EQ(answers, (std::vector<std::string>{"gaid-123", "gaid-123"}));
  EXPECT_EQ(bridge->idRequests, 1);
  EXPECT_EQ(VOQDeviceMgr::Instance().gaid(), "gaid-123");
  EXPECT_EQ(installation_ids::StoredUniqueId(), "gaid-123");

  // A new run answers from the stored id without asking the Java side.
  prefs.Reopen();
  // The new world is created before the assignment destroys the old one. The calls below need the
  // new one to be current after that.
  world = std::make_unique<engine::World>();
  VOQDeviceMgr::GetUniqueID([&](const std::string& id) { answers.push_back(id); });
  EXPECT_EQ(answers.size(), 3u);
  // Still one: the third answer came from the reopened preferences.
  EXPECT_EQ(bridge->idRequests, 1);
  EXPECT_EQ(VOQDeviceMgr::Instance().gaid(), "gaid-123");
}

TEST_F(DeviceInfoTest, LateUniqueIdAnswerReachesThePendingCallbackOrIsDropped) {
  bridge->answerLater = true;
  std::string answered;
  VOQDeviceMgr::GetUniqueID([&](const std::string& id) { answered = id; });
  // Nothing has been answered yet, and the callback must not be called early with an empty id.
  EXPECT_EQ(answered, "");
  bridge->later("late-id");
  EXPECT_EQ(answered, "late-id");

  // An answer arriving after the provider is gone does nothing.
  engine::PlayerPrefs().DeleteAll();
  // The preferences were just emptied so that the id stored by the first answer cannot answer this
  // request.
  VOQDeviceMgr::GetUniqueID([&](const std::string& id) { answered = id; });
  world.reset();
  // The bridge still holds the callback although its provider died with the world. Running it must
  // touch neither the provider nor the caller's text.
  bridge->later("too-late");
  EXPECT_EQ(answered, "late-id");
}

TEST_F(DeviceInfoTest, PrivateIdIsCreatedOnceAndSurvivesRestarts) {
  const std::string id = VOQDeviceMgr::Instance().privateId();
  // Thirty-six characters is the length of a GUID in text form: 32 hex digits and four hyphens.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(VOQDeviceMgr::Instance().privateId(), id);
  prefs.Reopen();
  world = std::make_unique<engine::World>();
  // Both the world and the preferences were renewed, so the same id can only have come from what
  // was saved.
  EXPECT_EQ(VOQDeviceMgr::Instance().privateId(), id);
}

TEST_F(DeviceInfoTest, MailReviewAndToast) {
  iDeviceInfo& device = VOQDeviceMgr::Instance();
  // Fetches and stores the unique id, which the mail text below has to contain. A null callback is
  // accepted here.
  device.getUniqueId(nullptr);
  device.sendMail("help@example.com", "Help", "It broke", {"log line"});
  ASSERT_EQ(bridge->inner().mails().size(), 1u);
  const MailRequest& mail = bridge->inner().mails()[0];
  EXPECT_EQ(mail.recipients, std::vector<std::string>{"help@example.com"});
  EXPECT_EQ(mail.subject, "Help");
  EXPECT_EQ(mail.text, AndroidDeviceInfo::MailText(device.VersionName(), "gaid-123", "It broke"));
  // MailText also built the expected value above, so these two searches check on their own that
  // the message and the id are really in it.
  EXPECT_NE(mail.text.find("It broke"), std::string::npos);
  EXPECT_NE(mail.text.find("gaid-123"), std::string::npos);
  EXPECT_EQ(mail.extraTexts, std::vector<std::string>{"log line"});

  device.ShowAppReview();
  // The link is the store prefix followed by the package name from the default settings.
  EXPECT_EQ(bridge->inner().openedUrls(),
            std::vector<std::string>{std::string(AndroidDeviceInfo::kStoreLinkPrefix) +
                                     "com.matchvault.game"});

  VOQDeviceMgr::ShowToast("from the facade", 1);
  // A toast from the facade does not reach the bridge, while the same call on the provider below
  // does.
  EXPECT_TRUE(bridge->inner().toasts().empty());
  device.ShowToast("from the provider", 1);
  EXPECT_EQ(bridge->inner().toasts().size(), 1u);
}

TEST_F(DeviceInfoTest, AttributionFactsAreKeptByTheFacade) {
  VOQDeviceMgr::SetAfInstaller("com.android.vending");
  VOQDeviceMgr::SetAfInfo("{\"af_status\":\"Organic\"}");
  EXPECT_EQ(VOQDeviceMgr::afInstaller(), "com.android.vending");
  EXPECT_EQ(VOQDeviceMgr::afInfo(), "{\"af_status\":\"Organic\"}");
  // The facade's value is separate from the provider's, which stays empty.
  EXPECT_EQ(VOQDeviceMgr::Instance().afInstaller(), "");
  // The facade keeps these beyond the test and its world, so they are cleared for the tests that
  // follow.
  VOQDeviceMgr::SetAfInstaller("");
  VOQDeviceMgr::SetAfInfo("");
}

TEST(EditorDeviceInfoTest, FixedAnswersAndAStoredPrefixedUniqueId) {
  testing::TempPlayerPrefs prefs;
  // Chosen before the first Instance call, which creates the provider.
  VOQDeviceMgr::UseEditor(EditorDeviceInfo::DefaultFacts());
  std::string first;
  {
    // Ends with the block and takes its provider along. The second world needs a new provider,
    // which must find the id in the preferences, as both share them.
    engine::World world;
    iDeviceInfo& device = VOQDeviceMgr::Instance();
    ASSERT_NE(dynamic_cast<EditorDeviceInfo*>(&device), nullptr);
    device.getUniqueId([&](const std::string& id) { first = id; });
    EXPECT_TRUE(first.starts_with(EditorDeviceInfo::kUniqueIdPrefix)) << first;
    EXPECT_EQ(device.gaid(), first);
    EXPECT_FALSE(device.isEmulator());
    EXPECT_FALSE(device.getAppInstall("com.whatsapp"));
    EXPECT_EQ(device.pkgName(), "com.matchvault.game");
  }
  engine::World world;
  std::string second;
  VOQDeviceMgr::GetUniqueID([&](const std::string& id) { second = id; });
  EXPECT_EQ(second, first);
}

TEST(DeviceMgrTest, InstanceWithoutAWorldIsAnError) {
  // Instance needs a current world to put its object in. A world left over from an earlier test
  // would hide the error, so its absence is checked first.
  ASSERT_EQ(engine::World::Current(), nullptr);
  EXPECT_THROW(VOQDeviceMgr::Instance(), std::logic_error);
}

}  // namespace
}  // namespace VOQ
