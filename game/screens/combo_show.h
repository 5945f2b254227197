#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/tween/sequence.h"

namespace engine {
class ComponentRegistry;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// Counts clears that follow each other within the combo window of "gameCommon" and shows the
// count with a draining bar in the in-game bar. The first clear of a combo counts 1 and stays
// hidden; from the second the display shows. The window restarts with each clear, drains only
// while no popup is open, and when it runs out (or a level starts to load) the combo ends. The
// count is also the multiplier of the tray's clear reward.
//
// Its object carries a binder of "TMP_Combo", "TMP_ComboProgress" and "Image_ComboProgress";
// the layout sets "obj" (the part shown from the second clear, a descendant so the count keeps
// running while it is hidden) and "colors" (the progress text's colour, one step per five
// clears).
class ComboShow : public engine::Component {
 public:
  static constexpr float kShakeSeconds = 0.5f;
  static constexpr float kShakeStrength = 0.5f;

  // The current combo count, 0 when no combo runs.
  static inline int curComboCount = 0;

  // Registers "ComboShow" for layout files.
  static bool Register(engine::ComponentRegistry& registry);

  // One more clear (TilesClearedEvent).
  void AddCombo();
  // Ends the combo (LevelLoadStartedEvent, or the window ran out).
  void ComboEnd();
  // Shakes the display's scale, completing a shake still running.
  void ComboAnim();

  double remaining() const { return remaining_; }
  bool paused() const { return paused_; }
  double comboDuration() const;
  // The progress text's colour for a combo count.
  engine::Color ColorFor(int count) const;

  engine::GameObject* obj = nullptr;
  std::vector<engine::Color> colors;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnViewCount(const std::string& rootName, int openViews);

  engine::ui::Text* comboText_ = nullptr;
  engine::ui::Text* progressText_ = nullptr;
  engine::ui::Image* progressImage_ = nullptr;
  double remaining_ = 0;
  bool paused_ = false;
  bool listening_ = false;
  engine::Sequence shake_;
};

}  // namespace game
