/*
 * Averages the frame rate over an interval and writes it to a text label. Start finds the label
 * and sets the countdown; Update adds one sample per frame, then publishes the mean and starts
 * over when the countdown runs out.
 */
#include "game/ui/fps_overlay.h"

#include <cstdio>

#include "engine/assets/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace game {

void FPS::Register(engine::ComponentRegistry& registry) {
  registry.Register<FPS>("FPS", [](FPS& fps, engine::ComponentProperties& p) {
    p.Read("updateInterval", fps.updateInterval);
    if (fps.updateInterval <= 0) p.Fail("updateInterval", "must be above 0");
  });
}

void FPS::Start() {
  world().SetTargetFrameRate(60);
  if (!gameObject().parent()) world().DontDestroyOnLoad(gameObject());
  text_ = gameObject().GetComponentInChildren<engine::ui::Text>(true);
  timeLeft_ = updateInterval;
}

void FPS::Update() {
  const engine::FrameTime& time = world().time();
  // Such a frame would divide by zero below.
  if (time.deltaTime <= 0) return;
  timeLeft_ -= static_cast<float>(time.deltaTime);
  // The samples are rates: at timeScale 1, frames of 0.01 s and 0.03 s average to (100 + 33.33) /
  // 2 = 66.67.
  accumulated_ += static_cast<float>(time.timeScale / time.deltaTime);
  ++frames_;
  if (timeLeft_ > 0) return;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2fFPS", accumulated_ / static_cast<float>(frames_));
  label_ = buffer;
  if (text_) text_->SetText(label_);
  accumulated_ = 0;
  frames_ = 0;
  timeLeft_ = updateInterval;
}

}  // namespace game
