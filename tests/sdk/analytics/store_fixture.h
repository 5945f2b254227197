/*
 * Supplies the event-store tests with a clock, device, uploader and folder they control. Settings
 * ties these into a BigDataSettings whose callbacks read the fixture's members at each call, so a
 * test can change the time or a device fact while a store is running. Uploads end up in the fake
 * uploader and saves in the temporary folder. Stores built from these settings must not be used
 * once the fixture is gone.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sdk/analytics/big_data_manager.h"
#include "sdk/analytics/big_data_records.h"
#include "sdk/core/device_info.h"
#include "tests/sdk/analytics/row_text.h"
#include "tests/support/temp_folder.h"

namespace VOQ::testing {

// Device facts a test sets by hand.
class FakeDevice final : public iDeviceInfo {
 public:
  // Public and read at each call, so a change shows in the next row built from the device.
  std::string gaidText = "gaid-1", privateIdText = "private-1", idfvText, oaidText = "oaid-1";
  std::string imeiText = "imei-1", androidIdText = "android-1";
  bool vpn = false, emulator = true, agency = false, root = false, ipad = false;

  // Answers before returning and calls the callback unchecked, so an empty one would throw.
  void getUniqueId(IdCallback callback) override { callback(gaidText); }
  void UniqueIdCallback(const std::string&) override {}
  std::string idfa() const override { return ""; }
  std::string gaid() const override { return gaidText; }
  std::string oaid() const override { return oaidText; }
  std::string privateId() override { return privateIdText; }
  std::string imei() const override { return imeiText; }
  std::string androidId() const override { return androidIdText; }
  std::string pkgName() const override { return "com.example.matchvault"; }
  std::string country() const override { return "US"; }
  std::string brand() const override { return "Brand"; }
  std::string deviceModel() const override { return "Model"; }
  std::string language() const override { return "en"; }
  bool isIpad() const override { return ipad; }
  std::string getNetworkType() const override { return "wifi"; }
  std::string getPhoneScreen() const override { return "1080x2400"; }
  std::string getOperator() const override { return "op"; }
  std::string getOsVersionCode() const override { return "33"; }
  std::string getOsVersionName() const override { return "13"; }
  bool getAppInstall(std::string_view) const override { return false; }
  std::string getMac() const override { return ""; }
  std::string afInstaller() const override { return "store"; }
  void SetAfInstaller(std::string) override {}
  bool isVpn() const override { return vpn; }
  bool isRoot() const override { return root; }
  bool isNetAgency() const override { return agency; }
  std::string VersionCode() const override { return "7"; }
  std::string VersionName() const override { return "1.0.7"; }
  std::string idfv() const override { return idfvText; }
  bool isEmulator() const override { return emulator; }
  std::string userAgent() const override { return "agent"; }
  void sendMail(std::string_view, std::string_view, std::string_view,
                const std::vector<std::string>&) override {}
  void ShowAppReview() override {}
  void ShowToast(std::string_view, float) override {}
};

// Keeps every upload; answers at once with `answer`, or holds the answers when `hold` is set.
class FakeUploader final : public BigDataUploader {
 public:
  // Read at send time, so changing it affects later uploads only. Answers already held take
  // whatever value the test passes them.
  bool answer = true;
  bool hold = false;
  std::vector<BigData> sent;
  std::vector<std::function<void(bool)>> held;

  void Send(BigData record, std::function<void(bool)> done) override {
    // Recorded before any answer, so the list also contains uploads answered as failed.
    sent.push_back(std::move(record));
    if (hold) {
      held.push_back(std::move(done));
    } else {
      // The answer arrives while the store is still inside Send, which suits tests that need no
      // waiting. Set hold to look at the store between sending and answer.
      done(answer);
    }
  }
};

// Positions of the event row's columns.
enum EventColumn {
  // Values are zero-based positions in a split row, with gaps where no name is needed. The last
  // entry is the number of columns, 29, so the highest valid position is 28.
  kLogTime = 0,
  kCreateDate = 1,
  kServiceVersion = 6,
  kGoogleId = 10,
  kAppKey = 12,
  kConfVersion = 13,
  kEventName = 14,
  kEventInfo = 15,
  kEventValue = 16,
  kEventStatus = 17,
  kErrorMsg = 18,
  kEventId = 19,
  kRequestId = BigDataEventInfo::kRequestIdColumn,
  kEventColumns = 29
};

// A temporary folder for the pending file, a settable clock, a fake device and uploader.
class StoreTest : public ::testing::Test {
 protected:
  BigDataSettings Settings(bool cycles = false) {
    BigDataSettings s;
    s.file = folder_ / "bigdata.dat";
    s.uploader = uploader;
    // Captures the fixture rather than a copy of the time, so assigning to the member moves the
    // store's clock.
    s.now = [this] { return now; };
    // Hands out a plain pointer to the member; the store must not delete it.
    s.device = [this]() -> iDeviceInfo* { return &device; };
    s.attribution = [] { return BigDataAttribution{"organic", "agency-1", R"({"af":"1"})"}; };
    s.cycles = cycles;
    return s;
  }
  std::unique_ptr<BigDataManager> MakeStore(bool cycles = false) {
    return std::make_unique<BigDataManager>(Settings(cycles));
  }
  // Waits (bounded) until the store's background saves are on disk.
  static void AwaitSaved(const BigDataManager& store) {
    // About five seconds at most. The assertion after it leaves only this helper, so a caller that
    // must stop has to check for the failure itself.
    for (int i = 0; i < 5000 && store.savingInBackground(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(store.savingInBackground()) << "a background save never ended";
  }
  void Queue(BigDataManager& store, const std::string& name, const std::string& info = "") {
    // The final false puts the row in the pending list instead of sending it at once.
    store.Enqueue(name, "v", 0, 1, "", info, false);
  }

  // Must stay above the folder path, which is initialised from it; members are initialised in the
  // order they are declared.
  const test_support::TempFolder temp_{"analytics"};
  const std::filesystem::path folder_ = temp_.path();
  Utils::LocalTime now =
      Utils::LocalTime{std::chrono::sys_days{std::chrono::year{2024} / 3 / 10}.time_since_epoch() +
                       std::chrono::hours{12}};
  FakeDevice device;
  // Shared with the stores, so a test can still read the sent records after a store is destroyed.
  std::shared_ptr<FakeUploader> uploader = std::make_shared<FakeUploader>();
};

}  // namespace VOQ::testing
