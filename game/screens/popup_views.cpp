/*
 * Adds the popup component types to the registry it is given, so layouts that name them can be
 * built once this has run. The nine views go through the shared RegisterView template, while
 * WheelItem, which is not registered as a view, supplies its own Register function.
 */
#include "game/screens/popup_views.h"

#include "game/screens/voq_collect_cash_chess_view.h"
#include "game/screens/voq_collect_cash_view.h"
#include "game/screens/voq_collect_chest_view.h"
#include "game/screens/voq_knowledge_view.h"
#include "game/screens/voq_lose_view.h"
#include "game/screens/voq_normal_win_view.h"
#include "game/screens/voq_setting_view.h"
#include "game/screens/voq_wheel_view.h"
#include "game/screens/voq_win_view.h"
#include "game/screens/wheel_item.h"
#include "game/ui/view_registration.h"

namespace game {

void RegisterPopupViews(engine::ComponentRegistry& registry) {
  RegisterView<VOQWinView>(registry);
  RegisterView<VOQNormalWinView>(registry);
  RegisterView<VOQLoseView>(registry);
  RegisterView<VOQSettingView>(registry);
  RegisterView<VOQKnowledgeView>(registry);
  RegisterView<VOQCollectChestView>(registry);
  RegisterView<VOQCollectCashChessView>(registry);
  RegisterView<VOQCollectCashView>(registry);
  RegisterView<VOQWheelView>(registry);
  WheelItem::Register(registry);
}

}  // namespace game
