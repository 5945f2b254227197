/*
 * Moves a rectangle's anchors to the safe area, and lets chosen rectangles beneath it grow back
 * out by the same inset. The adapter does its part in Awake and keeps both the anchors it found
 * and those it applied. IgnoreUIAdapter reads the difference in Start, so the adapter's Awake must
 * have run by then.
 */
#include "game/ui/ui_adapter.h"

#include <functional>

#include "engine/assets/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"

namespace game {
namespace {

// The limit is on the squared distance: 1e-10 stands for a distance of 0.00001, and anything
// shorter counts as equal.
bool Differs(engine::Vec2 a, engine::Vec2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy >= 1e-10f;
}

}  // namespace

void UIAdapter::Register(engine::ComponentRegistry& registry) {
  registry.Register<UIAdapter>("UIAdapter", nullptr);
}

void UIAdapter::Awake() {
  auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  // Both pairs start out equal, so if the early return below is taken, IgnoreUIAdapter works out
  // an inset of zero.
  oldAnchorMin_ = anchorMin_ = rect->anchorMin();
  oldAnchorMax_ = anchorMax_ = rect->anchorMax();
  const engine::ui::UiRect safeArea = engine::ui::SafeArea(world());
  if (safeArea.x == lastSafeArea_.x && safeArea.y == lastSafeArea_.y &&
      safeArea.width == lastSafeArea_.width && safeArea.height == lastSafeArea_.height)
    return;
  lastSafeArea_ = safeArea;
  const engine::ui::Anchors anchors =
      engine::ui::SafeAreaAnchors(safeArea, engine::ui::ScreenSize(world()));
  anchorMin_ = anchors.min;
  anchorMax_ = anchors.max;
  rect->SetAnchors(anchorMin_, anchorMax_);
}

void IgnoreUIAdapter::Register(engine::ComponentRegistry& registry) {
  registry.Register<IgnoreUIAdapter>("IgnoreUIAdapter", [](IgnoreUIAdapter& ignore,
                                                           engine::ComponentProperties& p) {
    p.ReadReference(
        "adapter", "UIAdapter",
        std::function<void(UIAdapter&)>([&ignore](UIAdapter& outer) { ignore.adapter = &outer; }));
  });
}

void IgnoreUIAdapter::Start() {
  if (!adapter) adapter = gameObject().GetComponentInParent<UIAdapter>();
  auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  const auto* adapterRect =
      adapter ? adapter->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect || !adapterRect) return;
  engine::Vec2 own[4], outer[4];
  rect->GetWorldCorners(own);
  adapterRect->GetWorldCorners(outer);
  const engine::Vec2 screen = engine::ui::ScreenSize(world());

  // Top-right: where the adapter's top-right corner was pulled in, reach out again.
  const engine::Vec2 maxInset{(adapter->oldAnchorMax().x - adapter->anchorMax().x) * screen.x,
                              (adapter->oldAnchorMax().y - adapter->anchorMax().y) * screen.y};
  // A right anchor moved from 1 to 0.95 on a screen 2000 wide gives an inset of 100. An inset
  // already applied is not added again.
  if (Differs(maxInset, appliedMaxInset_)) {
    appliedMaxInset_ = maxInset;
    engine::Vec2 offset = rect->offsetMax();
    // An axis grows only if the child would then pass the adapter's edge. With that edge at 1900
    // and an inset of 100, a child ending at 1850 grows, while one ending at 1700 stays.
    if (outer[2].x < own[2].x + maxInset.x) offset.x += maxInset.x;
    if (outer[2].y < own[2].y + maxInset.y) offset.y += maxInset.y;
    rect->SetOffsetMax(offset);
  }
  // Bottom-left likewise.
  const engine::Vec2 minInset{(adapter->oldAnchorMin().x - adapter->anchorMin().x) * screen.x,
                              (adapter->oldAnchorMin().y - adapter->anchorMin().y) * screen.y};
  // Insets on this side come out negative: a left anchor moved from 0 to 0.05 on a width of 2000
  // gives -100, so adding it moves the edge outwards.
  if (Differs(minInset, appliedMinInset_)) {
    appliedMinInset_ = minInset;
    engine::Vec2 offset = rect->offsetMin();
    if (own[0].x + minInset.x < outer[0].x) offset.x += minInset.x;
    if (own[0].y + minInset.y < outer[0].y) offset.y += minInset.y;
    rect->SetOffsetMin(offset);
  }
}

}  // namespace game
