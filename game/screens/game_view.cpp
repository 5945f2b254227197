/*
 * Fills the bar over the board and keeps it in step with the current level. Init collects the
 * bar's parts through the prefab's binder, sets them up, draws the present level and then
 * subscribes to the level load event, which runs RefreshLevel again. Parts left null are skipped,
 * and OnDestroy ends the subscription.
 */
#include "game/screens/game_view.h"

#include <utility>

#include "engine/audio/audio_player.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/screens/combo_show.h"
#include "game/screens/currency_toast.h"
#include "game/screens/prop_button.h"
#include "game/screens/screen_labels.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/view_layers.h"
#include "sdk/analytics/analytics.h"

namespace game {

namespace {
constexpr std::string_view kSettingView = "VOQSettingView";
}  // namespace

void VOQGameView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                       ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
  if (PrefabBinder* binder = Binder()) {
    binder->SetButton("Button_Setting", [this] { OnSettingClicked(); });
    currency_ = binder->GetObj<CurrencyToast>("CurrencyToast_Currency");
    combo_ = binder->GetObj<ComboShow>("ComboShow_Combo");
    if (auto* props = binder->GetObj<engine::ui::RectTransform>("RecTrans_Image_Props"))
      props_ = &props->gameObject();
  }
  if (props_) props_->GetComponentsInChildren(propButtons_, true);
  // Comes before RefreshLevel, which calls CheckUseable on these same buttons.
  for (PropButton* button : propButtons_) button->Init();
  if (currency_) currency_->Init();
  RefreshLevel();
  loadLevelToken_ = GameScene::LoadLevelEvent.Add([this] { RefreshLevel(); });
}

void VOQGameView::OnDestroy() {
  // Zero means Init never subscribed. The handler holds a bare pointer to this view, so it must be
  // gone before the view is.
  if (loadLevelToken_ != 0) GameScene::LoadLevelEvent.Remove(loadLevelToken_);
  loadLevelToken_ = 0;
  GGView::OnDestroy();
}

void VOQGameView::RefreshLevel() {
  const int level = GameData::GetLevel();
  if (PrefabBinder* binder = Binder()) binder->SetText("TMP_Level", "Lv." + std::to_string(level));
  for (PropButton* button : propButtons_) {
    // Each button is switched rather than the row object, which is left as the layout has it.
    button->gameObject().SetActive(level > 1);
    // The counts may have changed since the last level (a refill, a use).
    button->CheckUseable();
  }
}

void VOQGameView::OnSettingClicked() {
  VOQ::Analytics::Track("setting_icon_click");
  engine::SharedAudio().PlaySound("click");
  if (NiceBase* popups = NiceBase::Instance())
    popups->OpenView(std::string(kSettingView), {}, {}, {});
}

}  // namespace game
