#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on: one turning on turns the others off. Unless switching
// off is allowed, the toggle that is on cannot be turned off by itself.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  bool AnyTogglesOn() const;
  // The first toggle that is on, or nullptr.
  Toggle* ActiveToggle() const;
  const std::vector<Toggle*>& toggles() const { return toggles_; }

 protected:
  void OnDestroy() override;

 private:
  friend class Toggle;
  Toggle* ActiveToggleOtherThan(const Toggle& toggle) const;
  void Register(Toggle& toggle);
  void Unregister(const Toggle& toggle);
  // Turns off every toggle but `on`.
  void NotifyToggleOn(const Toggle& on, bool notify);

  std::vector<Toggle*> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace engine::ui
