/*
 * Resolves the screen size and safe area for UI code and feeds the UI's quads to a render system.
 * Both values are worked out on each call, so a size taken from the render system follows its
 * changes until one is set here. During a frame the render system calls SubmitDraws, which hands
 * over to Draw. The free functions answer the same questions from a World, even one with no
 * UiSystem.
 */
#include "engine/ui/ui_system.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/ui_screen.h"

namespace engine::ui {

UiSystem::UiSystem(World& world) : world_(world) {
  canvases_.reserve(16);
  world_.RegisterService<UiSystem>(this);
  if (RenderSystem* render = world_.Service<RenderSystem>()) AttachTo(*render);
}

UiSystem::~UiSystem() {
  // render_ is used only while the world still lists it as its service, so a render system that
  // has gone is not called through a stale pointer.
  if (render_ && world_.Service<RenderSystem>() == render_) render_->RemoveSource(*this);
  world_.UnregisterService<UiSystem>(this);
}

void UiSystem::AttachTo(RenderSystem& render) {
  if (render_ == &render) return;
  if (render_ && world_.Service<RenderSystem>() == render_) render_->RemoveSource(*this);
  render_ = &render;
  render.AddSource(*this);
}

Vec2 UiSystem::screenSize() const {
  if (screenSize_) return *screenSize_;
  if (const auto* render = world_.Service<RenderSystem>())
    return {static_cast<float>(render->screenWidth()), static_cast<float>(render->screenHeight())};
  return {static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)};
}

UiRect UiSystem::safeArea() const {
  if (safeArea_) return *safeArea_;
  const Vec2 s = screenSize();
  return {0, 0, s.x, s.y};
}

void UiSystem::Draw(DrawList& list) {
  const float screenHeight = screenSize().y;
  ForEachGraphic(world_, canvases_, [&](const GraphicVisit& v) {
    // A graphic without a RectTransform has no place on the canvas and adds nothing.
    if (!v.graphic.gameObject().GetComponent<RectTransform>()) return;
    v.graphic.Draw({&list, v.canvas.Order(), v.groupAlpha, screenHeight});
  });
}

void UiSystem::SubmitDraws(DrawList& list, const RenderSystem&) {
  Draw(list);
}

Vec2 ScreenSize(const World& world) {
  if (const auto* ui = world.Service<UiSystem>()) return ui->screenSize();
  if (const auto* render = world.Service<RenderSystem>())
    return {static_cast<float>(render->screenWidth()), static_cast<float>(render->screenHeight())};
  return {static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)};
}

UiRect SafeArea(const World& world) {
  if (const auto* ui = world.Service<UiSystem>()) return ui->safeArea();
  const Vec2 s = ScreenSize(world);
  return {0, 0, s.x, s.y};
}

Anchors SafeAreaAnchors(UiRect safeArea, Vec2 screenSize) {
  // An empty screen would divide by zero; the anchors then stretch over the whole canvas.
  if (screenSize.x <= 0 || screenSize.y <= 0) return {{0, 0}, {1, 1}};
  // On a 720x1280 screen, a full-width area from y 64 to y 1216 gives min (0, 0.05) and max (1,
  // 0.95).
  return {{safeArea.x / screenSize.x, safeArea.y / screenSize.y},
          {safeArea.xMax() / screenSize.x, safeArea.yMax() / screenSize.y}};
}

}  // namespace engine::ui
