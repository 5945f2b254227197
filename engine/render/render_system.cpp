/*
 * Builds one sorted list of quads from the scene and the added sources, then has the renderer draw
 * it. The world's Render phase calls RenderFrame, which runs BuildFrame first; that one empties
 * the list, walks the scene roots depth first, lets the sources append and sorts last, because
 * DrawFrame needs a sorted list.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

RenderSystem::RenderSystem(World& world, Renderer& renderer, SortingLayers layers)
    : world_(world), renderer_(renderer), layers_(std::move(layers)) {
  sources_.reserve(16);
  list_.Reserve(1024);
  // The hook holds `this`, so the destructor must remove it before the object is gone.
  hook_ = world_.AddPhaseHook(FramePhase::Render, [this] { RenderFrame(); });
  world_.RegisterService<RenderSystem>(this);
}

RenderSystem::~RenderSystem() {
  world_.RemovePhaseHook(hook_);
  world_.UnregisterService<RenderSystem>(this);
}

void RenderSystem::AddSource(DrawSource& source) {
  // A source listed twice would submit its quads twice in a frame.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
    sources_.push_back(&source);
}

void RenderSystem::RemoveSource(const DrawSource& source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

DrawOrder RenderSystem::OrderOf(const SpriteRenderer& sprite) const {
  return {DrawOrder::Space::World, 0, layers_.DrawIndex(sprite.sortingLayerName()),
          sprite.sortingOrder()};
}

void RenderSystem::CollectSprites(const GameObject& object, const OrthoProjection& view) {
  // Returning here also hides the object's children, whatever their own state.
  if (!object.activeSelf() || object.IsDestroying()) return;
  for (const auto& c : object.components()) {
    auto* sprite = dynamic_cast<SpriteRenderer*>(c.get());
    if (!sprite || !sprite->enabled()) continue;
    // The flag on the sprite keeps this from logging again every frame.
    if (!sprite->unknownLayerReported_ && layers_.Find(sprite->sortingLayerName()) < 0) {
      LogWarning("render: unknown sorting layer \"" + sprite->sortingLayerName() + "\" on \"" +
                 object.name() + "\", drawn on \"Default\"");
      sprite->unknownLayerReported_ = true;
    }
    list_.Add(sprite->BuildQuad(view), OrderOf(*sprite));
  }
  for (const auto& child : object.children()) CollectSprites(*child, view);
}

void RenderSystem::BuildFrame() {
  list_.Clear();
  clear_ = Color{0, 0, 0, 1};
  // With no main camera the sprites are left out, but the sources still draw, over opaque black.
  if (const Camera* camera = Camera::Main(world_)) {
    OrthoProjection view = camera->Projection();
    view.screenWidth = renderer_.width();
    view.screenHeight = renderer_.height();
    clear_ = camera->backgroundColor();
    world_.ForEachRoot([&](const GameObject& root) { CollectSprites(root, view); });
  }
  for (DrawSource* source : sources_) source->SubmitDraws(list_, *this);
  list_.Sort();
}

void RenderSystem::RenderFrame() {
  if (!renderer_.DrawsNextFrame()) return;
  BuildFrame();
  lastFrame_ = renderer_.DrawFrame(list_, clear_);
  ++framesDrawn_;
}

}  // namespace engine
