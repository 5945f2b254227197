#include "platform/views/stand_in_layout.h"

#include <utility>

#include "engine/assets/asset_loader.h"
#include "engine/log/log.h"

namespace platform {

void LoadStandInLayout(engine::World& world, std::string address, std::string failure,
                       std::weak_ptr<const void> alive,
                       std::function<void(const engine::PrefabAsset*)> loaded) {
  engine::AssetLoader* loader = world.Service<engine::AssetLoader>();
  if (!loader) return;
  loader->LoadPrefab(
      std::move(address),
      [alive = std::move(alive), loaded = std::move(loaded), loader,
       failure = std::move(failure)](const engine::AssetLoadResult<engine::PrefabAsset>& result) {
        if (!result.ok()) {
          engine::LogError(failure + ": " + result.error);
          return;
        }
        if (!alive.expired())
          loaded(result.asset);
        else
          loader->Release(result.asset);
      });
}

}  // namespace platform
