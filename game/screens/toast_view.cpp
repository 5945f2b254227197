/*
 * Shows a message by moving one object and fading its canvas group, then closes the view itself.
 * Show asks the toast layer for a new view and hands the text to Display, which measures the
 * resting height, places the message below it and starts the sequence that ends in Close. The
 * animating flag covers that whole time and is cleared just before closing. Missing widgets are
 * tolerated, and without a tween system a plain delay replaces the animation.
 */
#include "game/screens/toast_view.h"

#include <algorithm>
#include <utility>

#include "engine/assets/component_properties.h"
#include "engine/assets/component_registry.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/ui/view_layers.h"

namespace game {

bool VOQToastView::Register(engine::ComponentRegistry& registry) {
  return registry.Register<VOQToastView>(
      ViewAddress<VOQToastView>(), [](VOQToastView& view, engine::ComponentProperties& p) {
        GGView::ReadProperties(view, p);
        p.ReadReference("toast", [&view](engine::GameObject& target) -> std::string {
          view.toast_ = &target;
          return {};
        });
        p.ReadReference<engine::ui::Text>("contentText", "Text",
                                          [&view](engine::ui::Text& t) { view.contentText_ = &t; });
        p.ReadReference<engine::ui::CanvasGroup>(
            "canvasGroup", "CanvasGroup",
            [&view](engine::ui::CanvasGroup& g) { view.canvasGroup_ = &g; });
      });
}

void VOQToastView::Show(std::string text, float seconds) {
  ToastBase* toasts = ToastBase::Instance();
  if (!toasts) {
    engine::LogWarning("Toast dropped, no toast layer: " + text);
    return;
  }
  // The callback owns the text, so it does not depend on Show's argument still existing when the
  // view is ready.
  toasts->AddView<VOQToastView>(
      [text = std::move(text), seconds](VOQToastView& view) { view.Display(text, 0, seconds); });
}

void VOQToastView::SetY(float y) {
  if (!toast_) return;
  engine::Vec3 p = toast_->localPosition();
  p.y = y;
  toast_->SetLocalPosition(p);
}

void VOQToastView::Display(std::string_view text, int flags, float seconds) {
  // Measured once, before the first move. Reading the height again later would take a position the
  // animation had already shifted as the resting place.
  if (toast_ && restY_ == kUnmeasured) restY_ = toast_->localPosition().y;
  if (contentText_) contentText_->SetText(text);
  // A second call during a display swaps the text but neither restarts the animation nor extends
  // its time.
  if (animating_) return;
  animating_ = true;

  const float rest = (flags & 1) ? -restY_ : restY_;
  if (canvasGroup_) canvasGroup_->SetAlpha(0);
  // With a resting height of 100 the message starts at 70, settles at 100 and leaves towards 130.
  // With bit 0 of the flags set it rests at -100 and starts at -130.
  SetY(rest - kRiseDistance);

  engine::TweenSystem* tweens = world().Service<engine::TweenSystem>();
  if (!tweens) {
    // No tweens to animate with: show the message plainly for its time.
    if (canvasGroup_) canvasGroup_->SetAlpha(1);
    SetY(rest);
    // The delay is the whole showing time here, since there is no fade to add.
    InvokeDelay(seconds, [this] {
      animating_ = false;
      Close();
    });
    return;
  }
  auto alphaTo = [this, tweens](float to) {
    engine::ui::CanvasGroup* group = canvasGroup_;
    return tweens
        ->Float([group] { return group ? group->alpha() : 0.0f; },
                [group](float a) {
                  if (group) group->SetAlpha(a);
                },
                to, kFadeSeconds)
        .SetTarget(gameObject());
  };
  auto yTo = [this, tweens](float y) {
    return tweens
        ->Float([this] { return toast_ ? toast_->localPosition().y : 0.0f; },
                [this](float v) { SetY(v); }, y, kFadeSeconds)
        .SetTarget(gameObject());
  };
  // The stay is counted from the start of the fade-in, so the message leaves `seconds` after it
  // appeared (never before it has fully faded in).
  const float leaveAt = std::max(seconds, kFadeSeconds);
  // For 1 second the fade-in runs from 0 to 0.3 and the fade-out from 1.0 to 1.3. For 0.1 seconds
  // the fade-out starts at 0.3, so the two fades never overlap on the same alpha and height.
  sequence_ = tweens->NewSequence();
  sequence_.SetTarget(gameObject())
      .Append(alphaTo(1))
      .Join(yTo(rest))
      .Insert(leaveAt, alphaTo(0))
      .Insert(leaveAt, yTo(rest + kRiseDistance))
      .OnComplete([this] {
        animating_ = false;
        Close();
      });
}

}  // namespace game
