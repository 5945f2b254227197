/*
 * Edits one line of UTF-8 text while focused. Update applies this frame's text events to text_ and
 * tells the change listeners; LateUpdate copies the result, with a caret while focused, into the
 * Text found by id. Focus starts in ActivateInputField; a submit or disabling the field ends it
 * through DeactivateInputField, which runs the end-edit listeners. Limits count code points, not
 * bytes.
 */
#include "engine/ui/input_field.h"

#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine::ui {

namespace {

// Bytes of the form 10xxxxxx follow a lead byte in UTF-8, so counting the others counts code
// points.
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

// The byte length of the first `count` code points.
size_t PrefixBytes(std::string_view s, size_t count) {
  // Stops at the lead byte after the counted code points, so no character is split: in "aé" a
  // count of 1 gives 1 byte and 2 gives 3.
  size_t i = 0;
  for (size_t n = 0; i < s.size(); ++i) {
    if (!IsContinuation(s[i]) && n++ == count) break;
  }
  return i;
}

// U+00E9 takes the two-byte branch and gives C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A one-line field takes no control characters (tabs, newlines, escapes).
bool Printable(char32_t cp) {
  return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0);
}

}  // namespace

// Cuts first and compares afterwards, so text that differs only past the limit brings no
// notification.
void InputField::Replace(std::string_view text, bool notify) {
  if (characterLimit_ > 0) text = text.substr(0, PrefixBytes(text, characterLimit_));
  if (text == text_) return;
  text_.assign(text);
  if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  if (characterLimit_ > 0 && CodePoints(text_) > static_cast<size_t>(characterLimit_))
    SetText(std::string(text_));
}

bool InputField::Full() const {
  return characterLimit_ > 0 && CodePoints(text_) >= static_cast<size_t>(characterLimit_);
}

Text* InputField::textComponent() const {
  if (textComponentId_ == 0) return nullptr;
  const GameObject* o = world().FindById(textComponentId_);
  return o ? o->GetComponent<Text>() : nullptr;
}

void InputField::SetTextComponent(const Text* text) {
  textComponentId_ = text ? text->gameObject().id() : 0;
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  Text* shown = textComponent();
  if (!shown) return;
  // The caret goes into a separate buffer, so it never becomes part of text_.
  display_.assign(text_);
  if (focused_) display_ += kCaret;
  shown->SetText(display_);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  if (auto* events = world().Service<EventSystem>()) events->SetSelected(&gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the calls below, so a nested call from a deselect handler or a listener returns
  // at once and the edit ends only once.
  focused_ = false;
  if (auto* events = world().Service<EventSystem>(); events && events->selected() == &gameObject())
    events->SetSelected(nullptr);
  onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
  ActivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Update() {
  if (!focused_) return;
  const auto* input = world().Service<InputSystem>();
  if (!input) return;
  for (const TextEvent& e : input->textThisFrame()) {
    if (!focused_) return;  // a listener ended the edit
    switch (e.kind) {
      case TextEvent::Kind::Character:
        // A full field drops the character but goes on to the next event, so a later backspace
        // still works.
        if (!Printable(e.character) || Full()) break;
        AppendUtf8(text_, e.character);
        if (!onValueChanged_.Invoke(text_)) return;
        break;
      case TextEvent::Kind::Backspace:
        if (text_.empty()) break;
        text_.resize(PrefixBytes(text_, CodePoints(text_) - 1));
        if (!onValueChanged_.Invoke(text_)) return;
        break;
      case TextEvent::Kind::Submit:
        DeactivateInputField();
        // Events after a submit in the same frame are dropped.
        return;
    }
  }
}

}  // namespace engine::ui
