#include "platform/views/stand_in_layout.h"

#include <utility>

#include "engine/assets/asset_loader.h"
#include "engine/log/log.h"
#include "engine/render/canvas.h"

namespace platform {

void LoadStandInLayout(engine::World& world, std::string address, std::string failure,
                       std::weak_ptr<const void> alive,
                       std::function<void(const engine::PrefabAsset*)> loaded) {
  engine::AssetLoader* loader = world.Service<engine::AssetLoader>();
  if (!loader) return;
  // The load holds only a weak token of the owner, so a pending load does not keep the owner
  // alive.
  loader->LoadPrefab(
      std::move(address),
      [alive = std::move(alive), loaded = std::move(loaded), loader,
       failure = std::move(failure)](const engine::AssetLoadResult<engine::PrefabAsset>& result) {
        if (!result.ok()) {
          engine::LogError(failure + ": " + result.error);
          return;
        }
        // Once handed over, the layout is the receiver's to release; with the owner gone, this is
        // the last place that can do it.
        if (!alive.expired())
          loaded(result.asset);
        else
          loader->Release(result.asset);
      });
}

engine::GameObject* InstantiateStandInView(engine::World& world, const engine::PrefabAsset* layout,
                                           int sortingOrder) {
  const engine::AssetLoader* loader = world.Service<engine::AssetLoader>();
  if (!layout || !loader) return nullptr;
  engine::GameObject* view = loader->Instantiate(*layout);
  if (!view) return nullptr;
  world.DontDestroyOnLoad(*view);
  if (auto* canvas = view->GetComponent<engine::Canvas>()) canvas->SetSortingOrder(sortingOrder);
  return view;
}

}  // namespace platform
