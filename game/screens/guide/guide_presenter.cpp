/*
 * Shows one tutorial step over a target control and ends it. ShowGuide loads the guide prefab,
 * puts an instance under the parent and hands the request to its GuideStep, whose Show places the
 * dialog and finger, starts the closing timer, hooks the target and opens the mask. The timer, the
 * target and the mask all lead to Finish, which unhooks, runs onFinish and destroys the guide. If
 * the guide is destroyed some other way, OnDestroy cleans up without running onFinish.
 */
#include "game/screens/guide/guide_presenter.h"

#include <string>
#include <utility>

#include "engine/assets/asset_loader.h"
#include "engine/assets/component_registry.h"
#include "engine/log/log.h"
#include "engine/render/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/screens/guide/guide_controller.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/timer.h"

namespace game {
namespace {

// All zero is the mark for "no position given" in PlaceOn, so (0, 0, 0) means the target's middle
// and not the canvas corner.
bool IsZero(engine::Vec3 v) {
  return v.x == 0 && v.y == 0 && v.z == 0;
}

// Puts a piece of the guide on the target's middle (the guide covers the screen, so its own
// points are canvas pixels), or at `position` when that is set.
void PlaceOn(engine::GameObject& piece, const engine::ui::RectTransform& target,
             engine::Vec3 position) {
  auto* rect = piece.GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  rect->SetAnchors({0, 0}, {0, 0});
  const engine::Vec2 at = IsZero(position) ? target.CanvasRect().center() : position.xy();
  rect->SetAnchoredPosition(at);
}

// Works from where the piece is now, so PlaceOn, which overwrites the position, has to come first.
void AddLocal(engine::GameObject& piece, engine::Vec3 offset) {
  piece.SetLocalPosition(piece.localPosition() + offset);
}

// The guide draws above the game layer's screens and below the popups; over a popup (the guide
// is then put under the popup layer, after the popup) it takes the popup's order, so it draws
// over that popup and below any popup opened later.
void DrawAboveTargetScreen(engine::GameObject& guide, const engine::GameObject& target) {
  auto* own = guide.GetComponent<engine::Canvas>();
  const auto* screen = target.GetComponentInParent<engine::Canvas>();
  // The order is only ever raised: a guide at 50 over a screen at 100 goes to 100, while over a
  // screen at 10 it stays at 50.
  if (own && screen && screen->sortingOrder() > own->sortingOrder())
    own->SetSortingOrder(screen->sortingOrder());
}

}  // namespace

void GuidePresenter::ShowGuide(engine::ui::RectTransform& parent, engine::ui::RectTransform& target,
                               GuideRequest request, std::function<void()> onShown) {
  engine::World& world = parent.world();
  auto* loader = world.Service<engine::AssetLoader>();
  if (!loader) {
    engine::LogError("GuidePresenter: no asset loader for \"Guide\"");
    return;
  }
  // Ids are kept across the load, not pointers, because either object may be destroyed before the
  // prefab arrives.
  const uint64_t parentId = parent.gameObject().id();
  const uint64_t targetId = target.gameObject().id();
  loader->LoadPrefab(
      std::string(kGuideAddress), [&world, loader, parentId, targetId, request = std::move(request),
                                   onShown = std::move(onShown)](const auto& result) mutable {
        // Neither onShown nor onFinish runs when the load fails or when the parent or target is
        // gone by now.
        if (!result.ok()) {
          engine::LogError(result.error);
          return;
        }
        engine::GameObject* parentObject = world.FindById(parentId);
        engine::GameObject* targetObject = world.FindById(targetId);
        auto* targetRect =
            targetObject ? targetObject->GetComponent<engine::ui::RectTransform>() : nullptr;
        engine::GameObject* guide =
            parentObject && targetRect ? loader->Instantiate(*result.asset, parentObject) : nullptr;
        // Balances the load whether or not an instance was made, so it stands before the check for
        // a missing guide.
        loader->Release(result.asset);
        if (!guide) return;
        DrawAboveTargetScreen(*guide, *targetObject);
        GuideStep* step = guide->GetComponent<GuideStep>();
        if (!step) step = &guide->AddComponent<GuideStep>();
        // Moves the request out, so this callback is good for a single run.
        step->Show(*targetRect, std::move(request));
        if (onShown) onShown();
      });
}

void GuideStep::Register(engine::ComponentRegistry& registry) {
  registry.Register<GuideStep>("GuideStep", nullptr);
}

// Meant to run once per step: a second run would store new listener tokens over the old ones, and
// Unhook can remove just the stored ones.
void GuideStep::Show(engine::ui::RectTransform& target, GuideRequest request) {
  request_ = std::move(request);
  targetId_ = target.gameObject().id();
  // The binder is initialised before the methods below look up their parts in it.
  if (auto* binder = gameObject().GetComponent<PrefabBinder>()) binder->Init(gameObject().name());
  ShowDialog(target);
  ShowFinger(target);
  // Zero or less means no time limit, so the step waits for the target or the mask.
  if (request_.autoCloseSeconds > 0) {
    autoClose_ = std::make_unique<Timer>(
        request_.autoCloseSeconds, 1, [this] { Finish(); }, true);
    autoClose_->StartTimer();
  }
  EndOnTarget(target);
  ShowMask(target);
}

void GuideStep::ShowDialog(const engine::ui::RectTransform& target) const {
  const auto* binder = gameObject().GetComponent<PrefabBinder>();
  if (!binder) return;
  auto* plain = binder->GetObj<engine::ui::Text>("TMP_Dialog");
  auto* box = binder->GetObj<engine::GameObject>("GameObj_Image_DialogBox");
  const bool shown = !request_.text.empty();
  // At most one of the two is shown: text with withBox shows the box, text without it the plain
  // line, and empty text hides both, whatever the layout had active.
  if (plain) plain->gameObject().SetActive(shown && !request_.withBox);
  if (box) box->SetActive(shown && request_.withBox);
  if (!shown) return;
  if (request_.withBox) {
    auto* boxRect = binder->GetObj<engine::ui::RectTransform>("RecTrans_Image_DialogBox");
    if (!boxRect) return;
    // (0, 0) keeps the layout's size; (300, 0) counts as set, and its 0 is applied too.
    if (request_.boxSize.x != 0 || request_.boxSize.y != 0) boxRect->SetSizeDelta(request_.boxSize);
    binder->SetText("TMP_DialogWithBox", request_.text);
    PlaceOn(boxRect->gameObject(), target, request_.dialogPosition);
    AddLocal(boxRect->gameObject(), request_.boxOffset);
  } else if (plain) {
    plain->SetText(request_.text);
    PlaceOn(plain->gameObject(), target, request_.dialogPosition);
  }
}

void GuideStep::ShowFinger(const engine::ui::RectTransform& target) {
  const auto* binder = gameObject().GetComponent<PrefabBinder>();
  auto* finger =
      binder ? binder->GetObj<engine::ui::RectTransform>("RecTrans_Image_Finger") : nullptr;
  if (!finger) return;
  engine::GameObject& object = finger->gameObject();
  object.SetActive(request_.showFinger);
  if (!request_.showFinger) return;
  PlaceOn(object, target, {});
  AddLocal(object, request_.fingerOffset);
  auto* tweens = world().Service<engine::TweenSystem>();
  if (!tweens || request_.fingerMotion == FingerMotion::None || request_.fingerDistance <= 0)
    return;
  // Read after PlaceOn and the offset, so the motion starts from the finger's final place: from a
  // local y of 100, Up with distance 40 aims at y 140.
  engine::Vec3 to = object.localPosition();
  const float d = request_.fingerDistance;
  switch (request_.fingerMotion) {
    case FingerMotion::Up:
      to.y += d;
      break;
    case FingerMotion::Down:
      to.y -= d;
      break;
    case FingerMotion::Left:
      to.x -= d;
      break;
    case FingerMotion::Right:
      to.x += d;
      break;
    case FingerMotion::None:
      break;
  }
  fingerLoop_ = tweens->LocalMove(object, to, 1).SetLoops(-1, engine::LoopType::Restart);
}

void GuideStep::EndOnTarget(engine::ui::RectTransform& target) {
  engine::GameObject& object = target.gameObject();
  switch (request_.clickKind) {
    case GuideClickKind::ButtonClick:
      endButton_ = object.GetComponent<engine::ui::Button>();
      // A button added here stays on the target after the step; Unhook takes off just the
      // listener. The toggle below is treated the same way.
      if (!endButton_) endButton_ = &object.AddComponent<engine::ui::Button>();
      endButtonToken_ = endButton_->AddClickListener([this] { Finish(); });
      break;
    case GuideClickKind::ToggleClick:
      endToggle_ = object.GetComponent<engine::ui::Toggle>();
      if (!endToggle_) endToggle_ = &object.AddComponent<engine::ui::Toggle>();
      endToggleToken_ = endToggle_->AddValueChangedListener([this](bool) { Finish(); });
      break;
    case GuideClickKind::ScrollRectDrag:
      // The game has no scroll views: such a step ends by its time or the mask alone.
      engine::LogWarning("GuideStep: the target has no scroll view to end the step");
      break;
    case GuideClickKind::None:
      break;
  }
}

void GuideStep::ShowMask(engine::ui::RectTransform& target) {
  const auto* binder = gameObject().GetComponent<PrefabBinder>();
  engine::GameObject* maskObject =
      binder ? binder->GetObj<engine::GameObject>("GuideController_Image_GuideMask") : nullptr;
  auto* mask = maskObject ? maskObject->GetComponent<GuideController>() : nullptr;
  if (!mask) return;
  maskObject->SetActive(request_.showMask);
  if (!request_.showMask) return;
  const auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  mask->Guide(canvas, target, request_.shape, GuidePresenter::kHoleStartScale,
              GuidePresenter::kHoleCloseSeconds);
  // Otherwise the mask just blocks touches around the hole, and the step ends by the target or the
  // timer.
  if (!request_.maskClickFinishes) return;
  maskButton_ = maskObject->GetComponent<engine::ui::Button>();
  if (!maskButton_) maskButton_ = &maskObject->AddComponent<engine::ui::Button>();
  maskButtonToken_ = maskButton_->AddClickListener([this] { Finish(); });
}

void GuideStep::Finish() {
  if (finished_) return;
  // Set before onFinish, since that action may lead back here.
  finished_ = true;
  if (autoClose_) autoClose_->StopTimer();
  // Done before onFinish, so a next step started on the same target meets none of this step's
  // listeners.
  Unhook();
  // The caller's action may start the next step; this one goes either way.
  if (request_.onFinish) request_.onFinish();
  // Hiding first takes the guide off the screen at once, whenever Destroy takes effect.
  gameObject().SetActive(false);
  world().Destroy(gameObject());
}

// Runs from Finish and again from OnDestroy; the pointers are cleared so that the second run
// removes nothing.
void GuideStep::Unhook() {
  // The target's listeners go only while the target is still there.
  if (targetId_ != 0 && world().FindById(targetId_)) {
    if (endButton_) endButton_->RemoveClickListener(endButtonToken_);
    if (endToggle_) endToggle_->RemoveValueChangedListener(endToggleToken_);
  }
  endButton_ = nullptr;
  endToggle_ = nullptr;
  if (maskButton_) maskButton_->RemoveClickListener(maskButtonToken_);
  maskButton_ = nullptr;
}

void GuideStep::OnDestroy() {
  if (autoClose_) autoClose_->StopTimer();
  fingerLoop_.Kill();
  Unhook();
}

}  // namespace game
