#include "sdk/core/editor_device_info.h"

#include "sdk/core/installation_ids.h"
#include "sdk/core/utils.h"

namespace VOQ {

EngineDeviceFacts EditorDeviceInfo::DefaultFacts() {
  return {"com.matchvault.game", "1.0.0", "Editor", "Editor", "English"};
}

void EditorDeviceInfo::getUniqueId(iDeviceInfo::IdCallback callback) {
  std::string id = installation_ids::StoredUniqueId();
  if (id.empty()) {
    UniqueIdCallback(std::string(kUniqueIdPrefix) + Utils::getuuId());
    id = uniqueId_;
  }
  uniqueId_ = id;
  if (callback) callback(id);
}

void EditorDeviceInfo::UniqueIdCallback(const std::string& id) {
  uniqueId_ = id;
  installation_ids::StoreUniqueId(id);
}

std::string EditorDeviceInfo::gaid() const {
  return uniqueId_.empty() ? installation_ids::StoredUniqueId() : uniqueId_;
}

std::string EditorDeviceInfo::privateId() {
  return installation_ids::PrivateId(privateId_);
}

}  // namespace VOQ
