#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>

#include "engine/core/lifetime.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace game {

class GGView;

// The scripted player's cash-out: once a tier's conditions are met and the board waits for a
// tap with no popup open, it opens the cash-out screen and, tapping and typing through the input
// system as a finger and a keyboard would, taps the ready card, enters the PayPal account
// kAccount, types the verification code it reads on the screen and confirms. Each tier is tried
// once a run. While it holds the screen (Busy), the level player waits.
class AutoCashOut : public engine::Component {
 public:
  static constexpr std::string_view kAccount = "player@example.com";
  // Seconds between two of its actions, so each popup has opened before it is answered.
  static constexpr double kActionInterval = 0.25;
  // How long a popup is looked at, once it is on top, before it is answered.
  static constexpr double kReadSeconds = 0.6;

  bool Busy() const { return screenSerial_ != 0 || opening_; }

 protected:
  void Update() override;

 private:
  // The first tier whose record is open and whose conditions are all met now, or 0.
  int ReadyTier() const;
  void OpenScreenFor(int tier);
  // One action on the topmost popup; false when the cash-out screen has gone. A text field is
  // tapped first, then typed into.
  bool Act();
  // Taps the middle of the hole of a guide on screen; false when no guide is up.
  bool TapGuideHole();
  void TapCentre(const engine::GameObject& object);
  bool TapButton(const GGView& view, std::string_view name);
  void TypeInto(const engine::GameObject& field, std::string_view text);

  std::set<int> tried_;
  int tier_ = 0;
  bool opening_ = false;
  uint32_t screenSerial_ = 0;
  bool cardTapped_ = false;
  uint32_t topSerial_ = 0;
  double topSeenAt_ = 0;
  double nextActionAt_ = 0;
  // Popup callbacks watch it: one that comes after this component went does nothing.
  engine::Lifetime lifetime_;
};

}  // namespace game
