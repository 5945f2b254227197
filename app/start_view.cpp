#include "app/start_view.h"

#include <memory>

#include "game/play/game_components.h"
#include "game/play/main_behaviour.h"
#include "platform/bootstrap/sdk_bootstrap.h"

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

std::shared_ptr<platform::SdkBootstrap> StartGame(EngineHost& host) {
  game::RegisterGameComponents(host.registry());
  game::Main& boot = game::CreateBootScene(host.world());
  // The SDK starts on this machine's stand-ins, which stay while the boot object lives.
  auto sdk = std::make_shared<platform::SdkBootstrap>(
      host.world(), platform::SdkBootstrapOptions::FromEnvironment());
  boot.sdkStarter = [sdk](VOQ::OnInitCompleted done) { sdk->Start(std::move(done)); };
  return sdk;
}

void ShowGame(EngineHost& host) {
  StartGame(host);
}

}  // namespace app
