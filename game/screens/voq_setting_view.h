#pragma once

#include "game/ui/view.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Toggle;
}
}  // namespace engine

namespace game {

// The settings popup: switches for music, sound effects and vibration (stored in the progress
// store and applied to the engine's audio and haptics players at once), the privacy and terms
// pages shown inside the popup, and the way to the banknote knowledge pages.
class VOQSettingView : public GGView {
 public:
  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;

  // Puts the stored switches into the audio and haptics players; the game calls it at start-up
  // so a switch set in an earlier session holds before the popup is ever opened.
  static void ApplyStoredSwitches();

 private:
  void OnMusicSwitched(bool on);
  void OnSoundSwitched(bool on);
  void OnVibrationSwitched(bool on);
  void OnCloseClicked();

  engine::GameObject* privacyPage_ = nullptr;
  engine::GameObject* termsPage_ = nullptr;
  engine::Animator* animator_ = nullptr;
  bool closing_ = false;
};

}  // namespace game
