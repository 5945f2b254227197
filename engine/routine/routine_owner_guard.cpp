/*
 * Stops the routines of the component's object on disable, if the world has a runner.
 */
#include "engine/routine/routine_owner_guard.h"

#include "engine/routine/routine_runner.h"
#include "engine/scene/world.h"

namespace engine {

void RoutineOwnerGuard::OnDisable() {
  if (RoutineRunner* runner = world().Service<RoutineRunner>())
    runner->StopAllRoutines(gameObject());
}

}  // namespace engine
