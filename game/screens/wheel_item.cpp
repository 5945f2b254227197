/*
 * Shows one wheel entry and later pays it through the cash collect popup. Init must run before
 * Settle, which takes its value from the stored entry.
 */
#include "game/screens/wheel_item.h"

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/screens/voq_collect_cash_view.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/view_layers.h"
#include "sdk/analytics/analytics.h"

namespace game {

bool WheelItem::Register(engine::ComponentRegistry& registry) {
  return registry.Register<WheelItem>("WheelItem", [](WheelItem&, engine::ComponentProperties&) {});
}

void WheelItem::Init(const WheelItemConfig& entry) {
  // Stored before the binder is looked up, so a slot that cannot show its text still settles with
  // the right value.
  entry_ = entry;
  auto* binder = gameObject().GetComponent<PrefabBinder>();
  if (!binder) return;
  binder->Init(gameObject().name());
  binder->GetObj<engine::ui::Image>("Image_Icon");
  binder->SetText("TMP_Value", std::to_string(entry.value));
}

void WheelItem::Settle() const {
  NiceBase* popups = NiceBase::Instance();
  if (!popups) return;
  // The callback captures this copy instead of the slot, so it does not rely on the slot outliving
  // the closing wheel.
  const double value = entry_.value;
  popups->AddView<VOQCollectCashView>([value](VOQCollectCashView& view) { view.InitView(value); },
                                      [](ViewStatus status) {
                                        // Other statuses, such as the popup merely opening or
                                        // closing, are not tracked as a reward.
                                        if (status == ViewStatus::BusinessCompleted)
                                          VOQ::Analytics::Track("redeem_spin_reward");
                                      });
}

}  // namespace game
