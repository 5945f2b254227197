/*
 * Answers the SDK's device calls from DeviceSettings. String and boolean methods are looked up by
 * name in two tables that give the setting to read, while the remaining queries read their
 * settings directly. Toasts, mails and links are logged and appended to lists in call order, with
 * no other effect.
 */
#include "platform/device/settings_device_bridge.h"

#include <stdexcept>

#include "engine/log/log.h"

namespace platform {
namespace {

namespace helper = VOQ::java_device_helper;

struct MethodSetting {
  std::string_view method;
  std::string_view setting;
};

// Methods that CallString accepts. The setting names must match those in DeviceSettings, since Get
// answers an unknown one with empty text instead of failing.
constexpr MethodSetting kStringMethods[] = {
    {helper::kGetAndroidId, "androidId"},
    {helper::kGetCountry, "country"},
    {helper::kGetNetworkType, "networkType"},
    {helper::kGetPhoneScreen, "screen"},
    {helper::kGetOperator, "operator"},
    {helper::kGetOsVersionCode, "osVersionCode"},
    {helper::kGetOsVersionName, "osVersionName"},
    {helper::kGetMac, "mac"},
    {helper::kGetVersionCode, "versionCode"},
    {helper::kGetUserAgent, "userAgent"},
    {helper::kGetOaid, "oaid"},
    {helper::kGetIdfv, "idfv"},
};

constexpr MethodSetting kBoolMethods[] = {
    {helper::kIsEmulator, "emulator"}, {helper::kIsVpn, "vpn"},     {helper::kIsRoot, "root"},
    {helper::kIsNetAgency, "proxy"},   {helper::kIsIpad, "tablet"},
};

// Searches one table only, so asking CallString for a boolean method throws just as an unknown
// name does.
template <size_t N>
std::string_view SettingOf(const MethodSetting (&table)[N], std::string_view method) {
  for (const MethodSetting& m : table)
    if (m.method == method) return m.setting;
  throw std::invalid_argument("no static method " + std::string(method) + " in " +
                              std::string(helper::kClass));
}

}  // namespace

std::shared_ptr<SettingsDeviceBridge> SettingsDeviceBridge::FromEnvironment() {
  return std::make_shared<SettingsDeviceBridge>(DeviceSettings::FromEnvironment());
}

std::string SettingsDeviceBridge::CallString(std::string_view method) const {
  return settings_.Get(SettingOf(kStringMethods, method));
}

// Flag turns the text into a bool: "true" and "1" give true, and other text, such as "yes", gives
// false.
bool SettingsDeviceBridge::CallBool(std::string_view method) const {
  return settings_.Flag(SettingOf(kBoolMethods, method));
}

bool SettingsDeviceBridge::IsAppInstalled(std::string_view package) const {
  return settings_.HasApp(package);
}

// The callback runs inside this call, on the caller's thread, so it must not count on code after
// the request having run.
void SettingsDeviceBridge::RequestUniqueId(std::function<void(std::string)> answer) {
  if (answer) answer(settings_.Get("advertisingId"));
}

void SettingsDeviceBridge::ShowToast(std::string_view content, float seconds) {
  engine::LogInfo("device toast (" + std::to_string(seconds) + " s): " + std::string(content));
  toasts_.push_back({std::string(content), seconds});
}

void SettingsDeviceBridge::StartMail(const VOQ::MailRequest& mail) {
  // The log names just the first recipient, or none for an empty list; the whole request is kept
  // below.
  engine::LogInfo("device mail to " + (mail.recipients.empty() ? "" : mail.recipients[0]) + ": " +
                  mail.subject);
  mails_.push_back(mail);
}

void SettingsDeviceBridge::OpenUrl(std::string_view url) {
  engine::LogInfo("device opens " + std::string(url));
  openedUrls_.emplace_back(url);
}

VOQ::EngineDeviceFacts SettingsDeviceBridge::EngineFacts() const {
  // Values are matched by position and are all strings, so swapping two would still compile but
  // report the wrong facts.
  return {settings_.Get("packageName"), settings_.Get("appVersion"), settings_.Get("deviceModel"),
          settings_.Get("deviceName"), settings_.Get("language")};
}

}  // namespace platform
