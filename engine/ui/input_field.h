#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/listeners.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Text;

// A one-line text box. A click focuses it; while focused it takes the typed text of the
// world's InputSystem each frame (characters, backspace, submit). Editing ends on submit, on a
// press anywhere else, or when the field is disabled; then the end-edit listeners run. Text is
// UTF-8; the character limit counts code points (0: no limit).
class InputField : public Selectable,
                   public PointerClickHandler,
                   public SelectHandler,
                   public DeselectHandler {
 public:
  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit); value-changed listeners run when it changed.
  void SetText(std::string_view text) { Replace(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Replace(text, false); }

  int characterLimit() const { return characterLimit_; }
  // Also cuts the current text to the new limit.
  void SetCharacterLimit(int limit);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends editing (end-edit listeners run) when focused.
  void DeactivateInputField();

  // The text that shows the field: its text, and a caret at the end while focused. nullptr for
  // none.
  Text* textComponent() const;
  void SetTextComponent(const Text* text);
  static constexpr char kCaret = '|';

  ListenerToken AddValueChangedListener(std::function<void(const std::string&)> listener) {
    return onValueChanged_.Add(std::move(listener));
  }
  bool RemoveValueChangedListener(ListenerToken token) { return onValueChanged_.Remove(token); }
  ListenerToken AddEndEditListener(std::function<void(const std::string&)> listener) {
    return onEndEdit_.Add(std::move(listener));
  }

  void OnPointerClick(const PointerEventData& data) override;
  void OnSelect() override {}
  void OnDeselect() override { DeactivateInputField(); }

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Replace(std::string_view text, bool notify);
  bool Full() const;

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
  uint64_t textComponentId_ = 0;  // object of the display text; 0 for none
  std::string display_;           // reused, so showing the text does not allocate each frame
  Listeners<const std::string&> onValueChanged_;
  Listeners<const std::string&> onEndEdit_;
};

}  // namespace engine::ui
