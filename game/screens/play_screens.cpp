/*
 * Gathers the registrations of the play screens and their parts into one call, to be made before
 * layouts that name them are loaded.
 */
#include "game/screens/play_screens.h"

#include "engine/assets/component_registry.h"
#include "game/screens/combo_show.h"
#include "game/screens/currency_toast.h"
#include "game/screens/cut_scenes_view.h"
#include "game/screens/game_view.h"
#include "game/screens/guide/guide_components.h"
#include "game/screens/h5_entrance.h"
#include "game/screens/loading_view.h"
#include "game/screens/main_view.h"
#include "game/screens/prop_button.h"
#include "game/screens/toast_view.h"
#include "game/ui/view_registration.h"

namespace game {

bool RegisterPlayScreens(engine::ComponentRegistry& registry) {
  bool ok = RegisterView<VOQLoadingView>(registry);
  // The &= operator does not short-circuit, so one failed registration still lets the rest run and
  // only turns the result false.
  ok &= RegisterView<VOQMainView>(registry);
  ok &= RegisterView<VOQCutScenesView>(registry);
  ok &= RegisterView<VOQGameView>(registry);
  ok &= VOQToastView::Register(registry);
  ok &= ComboShow::Register(registry);
  ok &= PropButton::Register(registry);
  ok &= CurrencyToast::Register(registry);
  // Gives no result here, so the returned value does not cover the guide parts.
  RegisterGuideComponents(registry);
  ok &= H5Entrance::Register(registry);
  return ok;
}

}  // namespace game
