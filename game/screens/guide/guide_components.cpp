/*
 * Gathers the seven Register calls of the guide's component types into one function, so that a
 * single call makes a registry ready for layout files that name them.
 */
#include "game/screens/guide/guide_components.h"

#include "game/screens/guide/guide_controller.h"
#include "game/screens/guide/guide_mask.h"
#include "game/screens/guide/guide_material.h"
#include "game/screens/guide/guide_presenter.h"
#include "game/screens/guide/guide_shapes.h"
#include "game/ui/event_permeate.h"

namespace game {

void RegisterGuideComponents(engine::ComponentRegistry& registry) {
  GuideStep::Register(registry);
  GuideController::Register(registry);
  GuideMaterial::Register(registry);
  RectGuide::Register(registry);
  CircleGuide::Register(registry);
  EventPermeate::Register(registry);
  GuideMask::Register(registry);
}

}  // namespace game
