/*
 * Queues injected pointer and text events and turns them into one input state per frame. The
 * Inject calls only append; the world's Input phase runs BeginFrame, which consumes the queues,
 * updates the pointer and then calls the listeners. Pointer events can stay queued over several
 * frames, while text is handed over whole each frame.
 */
#include "engine/input/input_system.h"

#include <algorithm>

namespace engine {

namespace {

// Decodes UTF-8 one code point at a time; malformed or truncated sequences and overlong forms
// are skipped byte by byte.
template <class Fn>
void ForEachCodePoint(std::string_view text, Fn&& fn) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    char32_t cp = 0;
    // The lead byte gives the sequence length and the top bits of the code point. C3 A9 gives
    // length 2 and 0x03, then (0x03 << 6) | 0x29 = 0xE9. A stray continuation byte matches no
    // branch and leaves length 0, which counts as invalid.
    if (lead < 0x80) {
      length = 1;
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      cp = lead & 0x07;
    }
    bool valid = length > 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Smallest code point for each length, indexed by length: C0 80 decodes to 0, below 0x80, and
    // is rejected as overlong. Surrogates and values above 0x10FFFF are refused too.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (valid && (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
      valid = false;
    if (!valid) {
      // Advancing one byte, not `length`, keeps a good character behind a broken lead: C3 41 still
      // yields 'A'.
      ++i;
      continue;
    }
    fn(cp);
    i += length;
  }
}

}  // namespace

InputSystem::InputSystem(World& world) : world_(world) {
  pending_.reserve(64);
  textPending_.reserve(64);
  textFrame_.reserve(64);
  listeners_.reserve(4);
  hook_ = world_.AddPhaseHook(FramePhase::Input, [this] { BeginFrame(); });
  world_.RegisterService<InputSystem>(this);
}

InputSystem::~InputSystem() {
  // The hook captures `this`, so it must go before the object does.
  world_.RemovePhaseHook(hook_);
  world_.UnregisterService<InputSystem>(this);
}

void InputSystem::InjectPress(float x, float y) {
  pending_.push_back({PointerEvent::Kind::Press, {x, y}, true});
}

void InputSystem::InjectMove(float x, float y) {
  pending_.push_back({PointerEvent::Kind::Move, {x, y}, true});
}

void InputSystem::InjectRelease() {
  // Without a position the pointer is released where it last was.
  pending_.push_back({PointerEvent::Kind::Release, {}, false});
}

void InputSystem::InjectRelease(float x, float y) {
  pending_.push_back({PointerEvent::Kind::Release, {x, y}, true});
}

void InputSystem::InjectTap(float x, float y) {
  InjectPress(x, y);
  InjectRelease(x, y);
}

void InputSystem::InjectText(std::string_view utf8) {
  ForEachCodePoint(utf8, [this](char32_t cp) {
    textPending_.push_back({TextEvent::Kind::Character, cp});
  });
}

void InputSystem::InjectBackspace() {
  textPending_.push_back({TextEvent::Kind::Backspace, 0});
}

void InputSystem::InjectSubmit() {
  textPending_.push_back({TextEvent::Kind::Submit, 0});
}

void InputSystem::AddListener(InputListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
    listeners_.push_back(&listener);
}

void InputSystem::RemoveListener(const InputListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void InputSystem::BeginFrame() {
  const Vec2 before = pointer_.position;
  pointer_.pressedThisFrame = false;
  pointer_.releasedThisFrame = false;

  // Apply moves freely, but at most one change of the button per frame.
  bool changed = false;
  // Queued Move, Press, Move, Release takes two frames: the first applies Move and Press, the
  // second Move and Release.
  while (pendingFirst_ < pending_.size() && !changed) {
    const PointerEvent& e = pending_[pendingFirst_];
    if (e.kind == PointerEvent::Kind::Press && pointer_.held) {
      ++pendingFirst_;  // a second press while down (a second finger) is not looked at
      continue;
    }
    // A release while the pointer is up is dropped together with its position.
    if (e.kind == PointerEvent::Kind::Release && !pointer_.held) {
      ++pendingFirst_;
      continue;
    }
    ++pendingFirst_;
    if (e.hasPosition) pointer_.position = e.position;
    if (e.kind == PointerEvent::Kind::Press) {
      pointer_.held = true;
      pointer_.pressedThisFrame = true;
      changed = true;
    } else if (e.kind == PointerEvent::Kind::Release) {
      pointer_.held = false;
      pointer_.releasedThisFrame = true;
      changed = true;
    }
  }
  // Indices restart only once the queue is drained; until then the applied events stay in front of
  // pendingFirst_.
  if (pendingFirst_ == pending_.size()) {
    pending_.clear();
    pendingFirst_ = 0;
  }
  pointer_.delta = pointer_.position - before;

  // The swap lets both buffers keep their capacity; clearing then discards the previous frame's
  // text.
  textFrame_.swap(textPending_);
  textPending_.clear();

  // Indexed because a listener may add another during the call, which can reallocate the vector;
  // the new one is still called this frame.
  for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->OnInputFrame(*this);
}

}  // namespace engine
