#include "sdk/core/installation_ids.h"

#include "engine/prefs/prefs.h"
#include "sdk/core/utils.h"

namespace VOQ::installation_ids {

std::string StoredUniqueId() {
  return engine::PlayerPrefs().GetString(kUniqueIdKey, "");
}

void StoreUniqueId(std::string_view id) {
  engine::PlayerPrefs().SetString(kUniqueIdKey, id);
}

std::string PrivateId(std::string& cache) {
  if (!cache.empty()) return cache;
  cache = engine::PlayerPrefs().GetString(kPrivateIdKey, "");
  if (cache.empty()) {
    cache = Utils::getuuId();
    engine::PlayerPrefs().SetString(kPrivateIdKey, cache);
  }
  return cache;
}

}  // namespace VOQ::installation_ids
