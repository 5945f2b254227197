#pragma once

#include <cstdint>
#include <functional>

#include "engine/ui/listeners.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class ToggleGroup;

// An on/off control. A click flips it; inside a group that does not allow switching off, a
// click on the toggle that is on keeps it on. The optional check graphic is shown while on.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  // Changes the state and runs the value-changed listeners when it changed.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ListenerToken AddValueChangedListener(std::function<void(bool)> listener) {
    return onValueChanged_.Add(std::move(listener));
  }
  bool RemoveValueChangedListener(ListenerToken token) { return onValueChanged_.Remove(token); }
  // Runs the listeners with a value, whatever the state.
  void InvokeValueChanged(bool value) { onValueChanged_.Invoke(value); }

  ToggleGroup* group() const { return group_; }
  // Joins a group (nullptr: leaves it). Joining while on turns the group's other toggles off.
  void SetGroup(ToggleGroup* group);

  // The graphic shown while on (usually a check mark child); nullptr for none.
  void SetCheckGraphic(const Graphic* graphic);

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowCheck() const;

  Listeners<bool> onValueChanged_;
  ToggleGroup* group_ = nullptr;
  uint64_t checkId_ = 0;
  bool isOn_ = false;
};

}  // namespace engine::ui
