#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/world.h"

namespace engine {

class RenderSystem;
class SpriteRenderer;

// Something outside the scene's sprites that adds quads to each frame (the UI toolkit, text).
class DrawSource {
 public:
  virtual ~DrawSource() = default;
  virtual void SubmitDraws(DrawList& list, const RenderSystem& system) = 0;
};

// Draws the world's frames: in the Render phase it gathers every active, enabled sprite
// renderer (seen through the main camera), asks each draw source for its quads, sorts the list
// and hands it to the renderer. Registered as the world's RenderSystem service while it lives.
class RenderSystem {
 public:
  RenderSystem(World& world, Renderer& renderer, SortingLayers layers = SortingLayers());
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  Renderer& renderer() const { return renderer_; }
  const SortingLayers& sortingLayers() const { return layers_; }
  int screenWidth() const { return renderer_.width(); }
  int screenHeight() const { return renderer_.height(); }

  // Sources are not owned; remove one before it goes away.
  void AddSource(DrawSource& source);
  void RemoveSource(const DrawSource& source);

  // The world's order of a sprite renderer's quad (unknown layers draw on "Default").
  DrawOrder OrderOf(const SpriteRenderer& sprite) const;

  // Builds and sorts the frame's list without drawing it.
  void BuildFrame();
  // BuildFrame, then draws. Runs in every Render phase of the world; skipped when the renderer
  // would not draw the frame.
  void RenderFrame();

  const DrawList& drawList() const { return list_; }
  const FrameStats& lastFrame() const { return lastFrame_; }
  uint64_t framesDrawn() const { return framesDrawn_; }

 private:
  void CollectSprites(const GameObject& object, const OrthoProjection& view);

  World& world_;
  Renderer& renderer_;
  SortingLayers layers_;
  World::HookId hook_;
  std::vector<DrawSource*> sources_;
  DrawList list_;
  FrameStats lastFrame_;
  uint64_t framesDrawn_ = 0;
  Color clear_;
};

}  // namespace engine
