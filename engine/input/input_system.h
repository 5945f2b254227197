#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/world.h"

namespace engine {

// The primary pointer (mouse button 0 or the first touch) as seen by one frame. Positions are
// screen pixels with the origin at the top-left corner and y pointing down, like draw quads and
// window events.
struct PointerState {
  Vec2 position;
  Vec2 delta;                      // movement since the previous frame
  bool held = false;               // down at the end of this frame
  bool pressedThisFrame = false;   // went down in this frame
  bool releasedThisFrame = false;  // went up in this frame
};

// One step of typed input for a focused text field.
struct TextEvent {
  enum class Kind : uint8_t { Character, Backspace, Submit };
  Kind kind = Kind::Character;
  char32_t character = 0;  // Character only: one Unicode code point
};

class InputSystem;

// Told once per frame, right after the frame's input state is known (the UI event system).
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void OnInputFrame(const InputSystem& input) = 0;
};

// Pointer and text input for the world. Events are queued by the window (SDL), the headless
// runner or tests, and applied in the world's Input phase. A frame applies queued events up to
// and including the first press or release, so a press and a release queued together make a
// tap that spans two frames and no press is ever lost. Registered as the world's InputSystem
// service while it lives.
class InputSystem {
 public:
  explicit InputSystem(World& world);
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // Queue pointer events (screen pixels, top-left origin).
  void InjectPress(float x, float y);
  void InjectMove(float x, float y);
  void InjectRelease();
  void InjectRelease(float x, float y);
  // A press now and a release on a later frame, at the same point.
  void InjectTap(float x, float y);

  // Queue typed text (UTF-8; malformed bytes are dropped), a backspace, or a submit (Enter).
  void InjectText(std::string_view utf8);
  void InjectBackspace();
  void InjectSubmit();

  const PointerState& pointer() const { return pointer_; }
  bool PressedThisFrame() const { return pointer_.pressedThisFrame; }
  bool Held() const { return pointer_.held; }
  bool ReleasedThisFrame() const { return pointer_.releasedThisFrame; }
  Vec2 PointerPosition() const { return pointer_.position; }
  // The text typed in this frame, in order.
  const std::vector<TextEvent>& textThisFrame() const { return textFrame_; }

  // Listeners are not owned; remove one before it goes away.
  void AddListener(InputListener& listener);
  void RemoveListener(const InputListener& listener);

  // Applies the next frame's events; runs in every Input phase of the world.
  void BeginFrame();

 private:
  struct PointerEvent {
    enum class Kind : uint8_t { Press, Move, Release } kind;
    Vec2 position;
    bool hasPosition;
  };

  World& world_;
  World::HookId hook_;
  PointerState pointer_;
  std::vector<PointerEvent> pending_;
  size_t pendingFirst_ = 0;  // events before this index were applied
  std::vector<TextEvent> textPending_;
  std::vector<TextEvent> textFrame_;
  std::vector<InputListener*> listeners_;
};

}  // namespace engine
