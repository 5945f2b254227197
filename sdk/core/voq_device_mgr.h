#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sdk/core/device_bridge.h"
#include "sdk/core/device_info.h"

namespace VOQ {

// The SDK's one way to the device facts. The provider lives on a persistent scene object of the
// current world, created on first use: the device path (AndroidDeviceInfo) when the installed
// platform has a device bridge (SdkPlatform::device), otherwise the editor path (EditorDeviceInfo,
// the test mode). Main thread.
class VOQDeviceMgr {
 public:
  static constexpr std::string_view kObjectName = "VOQDeviceInfo";

  // The editor path for providers created from now on, with these engine facts: takes the device
  // bridge out of the installed platform.
  static void UseEditor(EngineDeviceFacts facts);

  // The provider, created on first use in the current world (which must exist).
  static iDeviceInfo& Instance();

  static void GetUniqueID(iDeviceInfo::IdCallback callback);
  static bool IsEmulator();
  // Toasts are the game's to show; the facade shows nothing.
  static void ShowToast(std::string_view content, float seconds);

  // Attribution facts kept by the facade itself (set by the attribution code).
  static const std::string& afInstaller();
  static void SetAfInstaller(std::string installer);
  static const std::string& afInfo();
  static void SetAfInfo(std::string info);
};

}  // namespace VOQ
