/*
 * Builds the canvas camera afresh on each call, so it follows the screen size the render system
 * reports.
 */
#include "engine/render/canvas.h"

#include "engine/render/render_system.h"
#include "engine/scene/world.h"

namespace engine {

OrthoProjection Canvas::Projection() const {
  if (const auto* system = world().Service<RenderSystem>())
    return OrthoProjection::ScreenSpace(system->screenWidth(), system->screenHeight());
  return OrthoProjection::ScreenSpace();
}

}  // namespace engine
