#pragma once

#include <functional>
#include <memory>

#include "app/engine_host.h"

namespace platform {
class SdkBootstrap;
}

namespace app {

// Puts the first screen into a fresh host before its first frame.
using StartView = std::function<void(EngineHost&)>;

// The sample view (asset address "SampleView"), shown until the game has screens of its own.
// It appears once its load completes, in the first frame; a failed load is fatal to the run.
void ShowSampleView(EngineHost& host);

// Set to 1 in the environment, the game shows its frame rate in the top-left corner.
inline constexpr const char* kShowFpsVariable = "MATCHVAULT_SHOW_FPS";

// The game: registers its component types and builds the boot scene, which opens the loading
// view and boots in the first frames; with MATCHVAULT_SHOW_FPS=1 also the frame-rate overlay.
void ShowGame(EngineHost& host);
// The frame-rate overlay ("FpsOverlay"), over every screen once its load completes.
void ShowFrameRate(EngineHost& host);
// ShowGame, answering the stand-ins the SDK starts on (they live as long as the boot scene).
std::shared_ptr<platform::SdkBootstrap> StartGame(EngineHost& host);

}  // namespace app
