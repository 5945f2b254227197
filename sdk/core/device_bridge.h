#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace VOQ {

// Names of the Java device helper's static methods that the device path calls.
namespace java_device_helper {
inline constexpr std::string_view kClass = "com.voq.sdk.DeviceHelper";
// Strings, no arguments.
inline constexpr std::string_view kGetAndroidId = "getAndroidId";
inline constexpr std::string_view kGetCountry = "getCountry";
inline constexpr std::string_view kGetNetworkType = "getNetworkType";
inline constexpr std::string_view kGetPhoneScreen = "getPhoneScreen";
inline constexpr std::string_view kGetOperator = "getOperator";
inline constexpr std::string_view kGetOsVersionCode = "getOsVersionCode";
inline constexpr std::string_view kGetOsVersionName = "getOsVersionName";
inline constexpr std::string_view kGetMac = "getMac";
inline constexpr std::string_view kGetVersionCode = "getVersionCode";
inline constexpr std::string_view kGetUserAgent = "getUserAgent";
inline constexpr std::string_view kGetOaid = "getOaid";
inline constexpr std::string_view kGetIdfv = "getIdfv";
// Booleans, no arguments.
inline constexpr std::string_view kIsEmulator = "isEmulator";
inline constexpr std::string_view kIsVpn = "isVpn";
inline constexpr std::string_view kIsRoot = "isRoot";
inline constexpr std::string_view kIsNetAgency = "isNetAgency";
inline constexpr std::string_view kIsIpad = "isIpad";
}  // namespace java_device_helper

// Facts the engine itself knows about the application and the device.
struct EngineDeviceFacts {
  std::string packageName;
  std::string versionName;
  std::string deviceModel;
  std::string deviceName;
  std::string systemLanguage;  // the language's name, "English"
};

// A mail the user is asked to send, through the platform's chooser.
struct MailRequest {
  std::vector<std::string> recipients;
  std::string subject;
  std::string text;
  std::vector<std::string> extraTexts;
  std::string chooserTitle;
};

// The device side of the SDK's device path: the Java device helper reached through the engine's
// bridge to Java, plus the engine's own device facts. The SDK declares it; the platform layer
// implements it. Main thread. Calls may throw when the Java side fails.
class DeviceBridge {
 public:
  virtual ~DeviceBridge() = default;

  // A static string or boolean method of the helper without arguments (java_device_helper).
  virtual std::string CallString(std::string_view method) const = 0;
  virtual bool CallBool(std::string_view method) const = 0;
  virtual bool IsAppInstalled(std::string_view package) const = 0;
  // Asks the helper for the unique id; it answers through `answer`, on the main thread.
  virtual void RequestUniqueId(std::function<void(std::string)> answer) = 0;
  virtual void ShowToast(std::string_view content, float seconds) = 0;
  virtual void StartMail(const MailRequest& mail) = 0;
  // Opens a link through the current activity.
  virtual void OpenUrl(std::string_view url) = 0;

  virtual EngineDeviceFacts EngineFacts() const = 0;
};

}  // namespace VOQ
