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

// The game: registers its component types and builds the boot scene, which opens the loading
// view and boots in the first frames.
void ShowGame(EngineHost& host);
// ShowGame, answering the stand-ins the SDK starts on (they live as long as the boot scene).
std::shared_ptr<platform::SdkBootstrap> StartGame(EngineHost& host);

}  // namespace app
