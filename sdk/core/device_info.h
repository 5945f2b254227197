#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace VOQ {

// What the SDK asks about the device and the installation, answered by one provider per
// platform (the device path through the Java helper, or the editor's fixed answers). Strings the
// platform does not know are empty. Main thread.
class iDeviceInfo {
 public:
  using IdCallback = std::function<void(const std::string&)>;

  virtual ~iDeviceInfo() = default;

  // Calls back with the installation's unique (advertising) id, at once when it is stored,
  // otherwise when the platform answers.
  virtual void getUniqueId(IdCallback callback) = 0;
  // The platform's answer to getUniqueId: keeps and stores the id and calls the pending callback.
  virtual void UniqueIdCallback(const std::string& id) = 0;

  virtual std::string idfa() const = 0;
  virtual std::string gaid() const = 0;
  virtual std::string oaid() const = 0;
  // A random id of this installation, created once and kept in the preferences.
  virtual std::string privateId() = 0;
  virtual std::string imei() const = 0;
  virtual std::string androidId() const = 0;
  virtual std::string pkgName() const = 0;
  virtual std::string country() const = 0;
  virtual std::string brand() const = 0;
  virtual std::string deviceModel() const = 0;
  virtual std::string language() const = 0;
  virtual bool isIpad() const = 0;
  virtual std::string getNetworkType() const = 0;
  virtual std::string getPhoneScreen() const = 0;
  virtual std::string getOperator() const = 0;
  virtual std::string getOsVersionCode() const = 0;
  virtual std::string getOsVersionName() const = 0;
  virtual bool getAppInstall(std::string_view package) const = 0;
  virtual std::string getMac() const = 0;
  virtual std::string afInstaller() const = 0;
  virtual void SetAfInstaller(std::string installer) = 0;
  virtual bool isVpn() const = 0;
  virtual bool isRoot() const = 0;
  virtual bool isNetAgency() const = 0;
  virtual std::string VersionCode() const = 0;
  virtual std::string VersionName() const = 0;
  virtual std::string idfv() const = 0;
  virtual bool isEmulator() const = 0;
  virtual std::string userAgent() const = 0;

  // Opens the mail app on a message to `mail`; `ml` adds further texts when not empty.
  virtual void sendMail(std::string_view mail, std::string_view subject, std::string_view content,
                        const std::vector<std::string>& ml) = 0;
  // Opens the app's page in the store.
  virtual void ShowAppReview() = 0;
  virtual void ShowToast(std::string_view content, float seconds) = 0;
};

}  // namespace VOQ
