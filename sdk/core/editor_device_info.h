#pragma once

#include <string>

#include "engine/scene/component.h"
#include "sdk/core/device_bridge.h"
#include "sdk/core/device_info.h"

namespace VOQ {

// The editor path (a test mode): fixed answers, no device calls. The unique id is made here, a
// fixed prefix and a new GUID text, and kept under the same preference key as on the device.
class EditorDeviceInfo final : public engine::Component, public iDeviceInfo {
 public:
  static constexpr std::string_view kUniqueIdPrefix = "editor-";
  static EngineDeviceFacts DefaultFacts();

  explicit EditorDeviceInfo(EngineDeviceFacts facts = DefaultFacts()) : facts_(std::move(facts)) {}

  void getUniqueId(iDeviceInfo::IdCallback callback) override;
  void UniqueIdCallback(const std::string& id) override;

  std::string idfa() const override { return {}; }
  std::string gaid() const override;
  std::string oaid() const override { return {}; }
  std::string privateId() override;
  std::string imei() const override { return {}; }
  std::string androidId() const override { return "editor-android-id"; }
  std::string pkgName() const override { return facts_.packageName; }
  std::string country() const override { return "US"; }
  std::string brand() const override { return facts_.deviceModel; }
  std::string deviceModel() const override { return facts_.deviceName; }
  std::string language() const override { return facts_.systemLanguage; }
  bool isIpad() const override { return false; }
  std::string getNetworkType() const override { return "WIFI"; }
  std::string getPhoneScreen() const override { return "720*1280"; }
  std::string getOperator() const override { return "Editor"; }
  std::string getOsVersionCode() const override { return "0"; }
  std::string getOsVersionName() const override { return "Editor"; }
  bool getAppInstall(std::string_view) const override { return false; }
  std::string getMac() const override { return "02:00:00:00:00:00"; }
  std::string afInstaller() const override { return afInstaller_; }
  void SetAfInstaller(std::string installer) override { afInstaller_ = std::move(installer); }
  bool isVpn() const override { return false; }
  bool isRoot() const override { return false; }
  bool isNetAgency() const override { return false; }
  std::string VersionCode() const override { return "1"; }
  std::string VersionName() const override { return facts_.versionName; }
  std::string idfv() const override { return {}; }
  bool isEmulator() const override { return false; }
  std::string userAgent() const override { return "Editor"; }

  void sendMail(std::string_view, std::string_view, std::string_view,
                const std::vector<std::string>&) override {}
  void ShowAppReview() override {}
  void ShowToast(std::string_view, float) override {}

 private:
  EngineDeviceFacts facts_;
  std::string uniqueId_;
  std::string privateId_;
  std::string afInstaller_;
};

}  // namespace VOQ
