#pragma once

#include <array>
#include <vector>

#include "engine/tween/sequence.h"
#include "game/ui/view.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace game {

class WheelItem;

// The lucky wheel: seven slots showing the cash values of the "wheel" section, in its order.
// One spin turns the wheel several times and stops it on the slot the section chooses (its
// preset outcomes first, one per spin across runs, then a weighted draw), opens the cash collect
// popup with that slot's value and closes.
class VOQWheelView : public GGView {
 public:
  // The wheel's z rotation (degrees) that brings slot i under the marker.
  static constexpr std::array<float, 7> kSlotAngles = {0,      42.5f,  97.5f, 152.5f,
                                                       207.5f, 262.5f, 317.5f};
  static constexpr int kRounds = 4;
  static constexpr float kSpinSeconds = 3;

  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;

  const std::vector<WheelItem*>& slots() const { return slots_; }
  bool spinning() const { return spin_.IsActive(); }

 private:
  void OnSpinClicked();
  // The slot the spin lands on: the section's choice, or slot 0 (logged) when the section names
  // a slot the wheel does not have.
  int ChooseSlot() const;

  engine::ui::Button* spinButton_ = nullptr;
  engine::GameObject* wheel_ = nullptr;
  engine::Animator* animator_ = nullptr;
  std::vector<WheelItem*> slots_;
  engine::Sequence spin_;
};

}  // namespace game
