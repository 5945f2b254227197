#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/device_settings.h"
#include "sdk/core/device_bridge.h"

namespace platform {

// The stand-in for the Java device helper: every fact comes from DeviceSettings, and what the
// helper would show or open (toasts, mails, links) is logged and kept for inspection.
class SettingsDeviceBridge final : public VOQ::DeviceBridge {
 public:
  struct Toast {
    std::string content;
    float seconds = 0;
  };

  explicit SettingsDeviceBridge(DeviceSettings settings = {}) : settings_(std::move(settings)) {}
  // A bridge over DeviceSettings::FromEnvironment().
  static std::shared_ptr<SettingsDeviceBridge> FromEnvironment();

  // An unknown method throws std::invalid_argument, as a missing Java method would fail.
  std::string CallString(std::string_view method) const override;
  bool CallBool(std::string_view method) const override;
  bool IsAppInstalled(std::string_view package) const override;
  // Answers at once with the "advertisingId" setting.
  void RequestUniqueId(std::function<void(std::string)> answer) override;
  void ShowToast(std::string_view content, float seconds) override;
  void StartMail(const VOQ::MailRequest& mail) override;
  void OpenUrl(std::string_view url) override;
  VOQ::EngineDeviceFacts EngineFacts() const override;

  const DeviceSettings& settings() const { return settings_; }
  const std::vector<Toast>& toasts() const { return toasts_; }
  const std::vector<VOQ::MailRequest>& mails() const { return mails_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

 private:
  DeviceSettings settings_;
  std::vector<Toast> toasts_;
  std::vector<VOQ::MailRequest> mails_;
  std::vector<std::string> openedUrls_;
};

}  // namespace platform
