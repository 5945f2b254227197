#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// A debug overlay of the frame rate: the average frames per second over each `updateInterval`,
// shown as "60.00FPS" on the text of its object. It raises the target frame rate to 60 and
// survives scene loads. The game shows it only when asked to (the program's --fps option).
class FPS : public engine::Component {
 public:
  static constexpr std::string_view kAddress = "FpsOverlay";

  // Registers "FPS" for layout files: "updateInterval" (seconds, 1 unless set).
  static void Register(engine::ComponentRegistry& registry);

  float updateInterval = 1;

  const std::string& label() const { return label_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::ui::Text* text_ = nullptr;
  float accumulated_ = 0;
  int frames_ = 0;
  float timeLeft_ = 0;
  std::string label_;
};

}  // namespace game
