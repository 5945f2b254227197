#include "app/start_view.h"

namespace app {

void ShowSampleView(EngineHost& host) {
  host.assets().LoadPrefab(
      "SampleView", [&host](const engine::AssetLoadResult<engine::PrefabAsset>& loaded) {
        if (!loaded.ok())
          return host.ReportFatal("app: cannot show the first view: " + loaded.error);
        // The view lives as long as the run, so it keeps the asset's reference.
        if (!host.assets().Instantiate(*loaded.asset))
          host.ReportFatal("app: cannot build the first view \"SampleView\"");
      });
}

}  // namespace app
