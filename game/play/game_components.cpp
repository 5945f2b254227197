/*
 * Fills the given registry by passing it to each component group's own registration function in
 * turn; a new group needs its own call added here.
 */
#include "game/play/game_components.h"

#include "game/play/board_components.h"
#include "game/screens/cashout/cashout_views.h"
#include "game/screens/play_screens.h"
#include "game/screens/popup_views.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/widgets.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  PrefabBinder::Register(registry);
  RegisterWidgets(registry);
  RegisterBoardComponents(registry);
  RegisterPlayScreens(registry);
  RegisterPopupViews(registry);
  RegisterCashOutViews(registry);
}

}  // namespace game
