#pragma once

#include "engine/scene/component.h"
#include "game/play/reward_config.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// One slot of the lucky wheel: the cash value its configuration entry pays. Its object carries
// a binder of "Image_Icon" and "TMP_Value".
class WheelItem : public engine::Component {
 public:
  // Registers "WheelItem" for layout files (no properties).
  static bool Register(engine::ComponentRegistry& registry);

  // Keeps the entry and shows its value.
  void Init(const WheelItemConfig& entry);
  // Opens the cash collect popup with the slot's value; its payment is tracked as the spin's
  // reward.
  void Settle() const;

  const WheelItemConfig& entry() const { return entry_; }

 private:
  WheelItemConfig entry_;
};

}  // namespace game
