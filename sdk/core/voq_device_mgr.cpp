/*
 * Hands out the device facts through a provider component that lives in the current world and is
 * found again as a world service, so no pointer to it is kept here. The first Instance call in a
 * world picks the provider from the installed platform and later calls return the same one, so
 * UseEditor has to run before that first call to take effect there. The editor facts and the two
 * attribution texts are process-wide and outlive the world.
 */
#include "sdk/core/voq_device_mgr.h"

#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "sdk/core/android_device_info.h"
#include "sdk/core/editor_device_info.h"
#include "sdk/core/sdk_platform.h"
#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

struct DeviceState {
  std::optional<EngineDeviceFacts> editorFacts;
  std::string afInstaller;
  std::string afInfo;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

// Marks the provider's object so the manager finds it in the world; the provider itself is the
// object's other component.
class DeviceInfoHolder final : public engine::Component {
 public:
  explicit DeviceInfoHolder(iDeviceInfo& provider) : provider_(provider) {}
  iDeviceInfo& provider() const { return provider_; }

 protected:
  void Awake() override { world().RegisterService(this); }
  void OnDestroy() override { world().UnregisterService(this); }

 private:
  iDeviceInfo& provider_;
};

iDeviceInfo& CreateProvider(engine::World& world) {
  engine::GameObject& object = world.CreateObject(std::string(VOQDeviceMgr::kObjectName));
  world.DontDestroyOnLoad(object);
  DeviceState& state = State();
  iDeviceInfo* provider = nullptr;
  if (const std::shared_ptr<DeviceBridge>& bridge = SdkPlatform::Current().device) {
    provider = &object.AddComponent<AndroidDeviceInfo>(bridge);
  } else {
    // The flag is used up by the first notice even if logging is off at that moment. After
    // UseEditor the missing bridge is intended, so nothing is logged.
    static std::once_flag noBridgeNotice;
    if (!state.editorFacts)
      std::call_once(noBridgeNotice, [] {
        VOQLog::LogWarning("platform: no device bridge is installed; the editor path answers");
      });
    provider = &object.AddComponent<EditorDeviceInfo>(
        state.editorFacts.value_or(EditorDeviceInfo::DefaultFacts()));
  }
  // Comes after the provider because the holder keeps a reference to it.
  object.AddComponent<DeviceInfoHolder>(*provider);
  return *provider;
}

}  // namespace

// Edits a copy of the platform, so its other parts stay as installed. CreateProvider then finds no
// bridge and takes the editor branch.
void VOQDeviceMgr::UseEditor(EngineDeviceFacts facts) {
  SdkPlatform platform = SdkPlatform::Current();
  platform.device = nullptr;
  SdkPlatform::Install(std::move(platform));
  State().editorFacts = std::move(facts);
}

iDeviceInfo& VOQDeviceMgr::Instance() {
  engine::World* world = engine::World::Current();
  if (!world) throw std::logic_error("VOQDeviceMgr::Instance needs a running world");
  if (auto* holder = world->Service<DeviceInfoHolder>()) return holder->provider();
  return CreateProvider(*world);
}

void VOQDeviceMgr::GetUniqueID(iDeviceInfo::IdCallback callback) {
  Instance().getUniqueId(std::move(callback));
}

bool VOQDeviceMgr::IsEmulator() {
  return Instance().isEmulator();
}

void VOQDeviceMgr::ShowToast(std::string_view, float) {}

const std::string& VOQDeviceMgr::afInstaller() {
  return State().afInstaller;
}

void VOQDeviceMgr::SetAfInstaller(std::string installer) {
  State().afInstaller = std::move(installer);
}

const std::string& VOQDeviceMgr::afInfo() {
  return State().afInfo;
}

void VOQDeviceMgr::SetAfInfo(std::string info) {
  State().afInfo = std::move(info);
}

}  // namespace VOQ
