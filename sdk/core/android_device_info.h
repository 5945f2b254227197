/*
 * Declares a scene component that is also the device information provider. Its values come from
 * three places: facts and ids captured at construction, live calls through the bridge, and values
 * handed in later, such as the unique id and the installer. Getters defined inline return held
 * values without a bridge call; most of the others ask the bridge each time.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/lifetime.h"
#include "engine/scene/component.h"
#include "sdk/core/device_bridge.h"
#include "sdk/core/device_info.h"

namespace VOQ {

// The device path: most facts come from the Java device helper, the rest from the engine's own
// device facts, both through the DeviceBridge.
class AndroidDeviceInfo final : public engine::Component, public iDeviceInfo {
 public:
  static constexpr std::string_view kMailChooserTitle = "Send mail";
  // Ends in "id=", so the package name can be appended directly.
  static constexpr std::string_view kStoreLinkPrefix =
      "https://play.google.com/store/apps/details?id=";

  explicit AndroidDeviceInfo(std::shared_ptr<DeviceBridge> bridge);

  // The mail body: the user's text, then the app version and unique id for support.
  static std::string MailText(std::string_view versionName, std::string_view uniqueId,
                              std::string_view content);

  // The callback may be empty; the id is then still fetched and stored.
  void getUniqueId(iDeviceInfo::IdCallback callback) override;
  void UniqueIdCallback(const std::string& id) override;

  std::string idfa() const override { return idfa_; }
  std::string gaid() const override;
  std::string oaid() const override { return oaid_; }
  std::string privateId() override;
  std::string imei() const override { return imei_; }
  std::string androidId() const override;
  std::string pkgName() const override { return facts_.packageName; }
  std::string country() const override;
  std::string brand() const override { return facts_.deviceModel; }
  std::string deviceModel() const override { return facts_.deviceName; }
  // The language as captured at construction; a later change of the system setting doesn't show
  // here.
  std::string language() const override { return facts_.systemLanguage; }
  bool isIpad() const override;
  std::string getNetworkType() const override;
  std::string getPhoneScreen() const override;
  std::string getOperator() const override;
  std::string getOsVersionCode() const override;
  std::string getOsVersionName() const override;
  bool getAppInstall(std::string_view package) const override;
  std::string getMac() const override;
  // Empty until SetAfInstaller has been called.
  std::string afInstaller() const override { return afInstaller_; }
  void SetAfInstaller(std::string installer) override { afInstaller_ = std::move(installer); }
  bool isVpn() const override;
  bool isRoot() const override;
  bool isNetAgency() const override;
  std::string VersionCode() const override;
  std::string VersionName() const override { return facts_.versionName; }
  std::string idfv() const override { return idfv_; }
  bool isEmulator() const override;
  std::string userAgent() const override;

  void sendMail(std::string_view mail, std::string_view subject, std::string_view content,
                const std::vector<std::string>& ml) override;
  void ShowAppReview() override;
  void ShowToast(std::string_view content, float seconds) override;

 protected:
  // Ends the lifetime that the pending id request watches.
  void OnDestroy() override;

 private:
  std::string Call(std::string_view method) const;
  bool CallFlag(std::string_view method) const;

  // Must stay declared ahead of facts_, oaid_ and idfv_: members are initialised in declaration
  // order, and those three are read through it.
  std::shared_ptr<DeviceBridge> bridge_;
  EngineDeviceFacts facts_;
  // Cleared when the provider goes away, so a late answer from the Java side is dropped.
  engine::Lifetime lifetime_;
  // Empty until getUniqueId finds a stored id or a reply arrives; gaid() reads storage until then.
  std::string uniqueId_;
  std::string privateId_;
  // Holds one waiting caller at most, and is empty when no request is open or the caller passed no
  // callback.
  iDeviceInfo::IdCallback pendingUniqueId_;
  std::string idfa_;
  std::string oaid_;
  std::string imei_;
  std::string idfv_;
  std::string afInstaller_;
};

}  // namespace VOQ
