#pragma once

#include <functional>

#include "engine/ui/listeners.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

// A control that runs its click listeners when clicked while active and interactable.
class Button : public Selectable, public PointerClickHandler {
 public:
  ListenerToken AddClickListener(std::function<void()> listener) {
    return onClick_.Add(std::move(listener));
  }
  bool RemoveClickListener(ListenerToken token) { return onClick_.Remove(token); }
  size_t clickListenerCount() const { return onClick_.count(); }

  // Runs the listeners as a click would, whatever the state (code that presses for the player).
  void InvokeClick() { onClick_.Invoke(); }

  void OnPointerClick(const PointerEventData& data) override;

 private:
  Listeners<> onClick_;
};

}  // namespace engine::ui
