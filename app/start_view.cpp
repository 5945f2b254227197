#include "app/start_view.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log/log.h"
#include "game/play/game_components.h"
#include "game/play/main_behaviour.h"
#include "game/ui/fps_overlay.h"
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
  if (const char* fps = std::getenv(kShowFpsVariable); fps && std::string_view(fps) == "1")
    ShowFrameRate(host);
}

void ShowFrameRate(EngineHost& host) {
  host.assets().LoadPrefab(
      std::string(game::FPS::kAddress),
      [&host](const engine::AssetLoadResult<engine::PrefabAsset>& loaded) {
        if (!loaded.ok()) return engine::LogError("app: no frame-rate overlay: " + loaded.error);
        // The overlay lives as long as the run, so it keeps the asset's reference.
        host.assets().Instantiate(*loaded.asset);
      });
}

}  // namespace app
