/*
 * Runs a tap along one of two paths, chosen by the stored count. With a count left, the scene's
 * prop is tried and one is spent after it reports success; with none, a rewarded video is
 * requested and its reward raises the count. The counts live in GameData, not in the button, so
 * CheckUseable reads them afresh whenever it redraws the badges. The scene, ads, analytics and
 * toasts are reached through Actions, which SetActions can replace.
 */
#include "game/screens/prop_button.h"

#include <utility>

#include "engine/assets/component_properties.h"
#include "engine/assets/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/play/game_ads.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/play/raycast.h"
#include "game/screens/text_terms.h"
#include "game/screens/toast_view.h"
#include "game/ui/prefab_binder.h"
#include "sdk/analytics/analytics.h"

namespace game {

namespace {

constexpr float kToastSeconds = 1.0f;

// Without a running scene this reports false, which OnPropClicked takes as "did not act", so no
// count is spent.
bool UseSceneProp(PropType prop) {
  GameScene* scene = GameScene::Instance();
  if (!scene) return false;
  switch (prop) {
    case PropType::Back:
      return scene->Back();
    case PropType::Remove:
      return scene->Remove();
    case PropType::Shuffle:
      return scene->Shuffle();
  }
  return false;
}

}  // namespace

PropButton::Actions PropButton::GameActions() {
  return {
      .useProp = UseSceneProp,
      .playVideo =
          [](const std::string& placement, Callback onRewarded, Callback onFailed) {
            GameAds::PlayVideo(placement, std::move(onRewarded), std::move(onFailed));
          },
      .track =
          [](std::string_view event, int level) {
            VOQ::Analytics::Track(event, {"level", level});
          },
      .showToast = [](const std::string& text,
                      float seconds) { VOQToastView::Show(text, seconds); },
  };
}

bool PropButton::Register(engine::ComponentRegistry& registry) {
  return registry.Register<PropButton>(
      "PropButton", [](PropButton& button, engine::ComponentProperties& p) {
        std::string name;
        p.Read("propType", name);
        if (name.empty()) return p.Fail("propType", "must be \"Back\", \"Remove\" or \"Shuffle\"");
        for (PropType prop : {PropType::Back, PropType::Remove, PropType::Shuffle}) {
          // Names are compared through PropTypeName, so a layout must spell the value exactly as
          // that function does, including case.
          if (name != PropTypeName(prop)) continue;
          button.propType = prop;
          return;
        }
        p.Fail("propType", "must be \"Back\", \"Remove\" or \"Shuffle\"");
      });
}

std::string_view PropButton::VideoPlacement(PropType prop) {
  switch (prop) {
    case PropType::Back:
      return GameAds::kPropBackVideo;
    case PropType::Remove:
      return GameAds::kPropRemoveVideo;
    case PropType::Shuffle:
      return GameAds::kPropShuffleVideo;
  }
  return {};
}

// Gives 0 while the common config section is absent, so a reward arriving then leaves the count as
// it was.
int PropButton::RefillAmount(PropType prop) {
  const GameCommonConfig* common = GameConfigSections::common();
  if (!common) return 0;
  switch (prop) {
    case PropType::Back:
      return common->propConfig.backAdTime;
    case PropType::Remove:
      return common->propConfig.removeAdTime;
    case PropType::Shuffle:
      return common->propConfig.shuffleAdTime;
  }
  return 0;
}

std::string_view PropButton::UseEvent(PropType prop) {
  switch (prop) {
    case PropType::Back:
      return "game_props_return";
    case PropType::Remove:
      return "game_props_clean";
    case PropType::Shuffle:
      return "game_props_refresh";
  }
  return {};
}

void PropButton::Init() {
  // The lookup and the click hook happen once, however often Init is called. Without a binder the
  // widgets stay null and CheckUseable skips them.
  if (!binder_) {
    binder_ = gameObject().GetComponent<PrefabBinder>();
    if (binder_) {
      binder_->Init(gameObject().name());
      countBadge_ = binder_->GetObj<engine::GameObject>("GameObj_Image_Count");
      adBadge_ = binder_->GetObj<engine::GameObject>("GameObj_Image_Ad");
      countText_ = binder_->GetObj<engine::ui::Text>("TMP_Count");
      binder_->SetButton("Btn", [this] { OnPropClicked(); });
    }
  }
  CheckUseable();
}

bool PropButton::CheckUseable() {
  const int count = GameData::GetPropCount(propType);
  // Exactly one badge shows: a count of 2 shows the count badge, while 0 or a negative count shows
  // the ad badge.
  if (countBadge_) countBadge_->SetActive(count > 0);
  if (adBadge_) adBadge_->SetActive(count <= 0);
  if (countText_) countText_->SetText(std::to_string(count));
  return count > 0;
}

void PropButton::OnPropClicked() {
  if (!CheckUseable()) {
    RequestVideo();
    return;
  }
  if (!Raycast::canClick) return;
  // Tracked before the prop is tried, so the event counts attempts, including those where the prop
  // did not act.
  if (actions_.track) actions_.track(UseEvent(propType), GameData::GetLevel());
  if (!actions_.useProp || !actions_.useProp(propType)) return;
  GameData::AddPropCount(propType, -1);
  CheckUseable();
}

void PropButton::RequestVideo() {
  // One video at a time: a second tap while one is showing must not ask for (and pay) another.
  if (videoPending_ || !actions_.playVideo) return;
  // Set before the request, because a callback that ran inside playVideo would clear the flag
  // first and a later assignment would then block further videos.
  videoPending_ = true;
  const PropType prop = propType;
  auto onRewarded = [this, alive = lifetime_.watch(), prop] {
    // Credited before the alive check, so a finished video still pays when the button is gone.
    // That is why the prop is captured by value: propType belongs to the button and cannot be read
    // then.
    GameData::AddPropCount(prop, RefillAmount(prop));
    if (!alive) return;
    videoPending_ = false;
    CheckUseable();
  };
  auto onFailed = [this, alive = lifetime_.watch()] {
    // Past this check the members are touched, so a destroyed button must stop here and shows no
    // toast.
    if (!alive) return;
    videoPending_ = false;
    if (actions_.showToast) actions_.showToast(TextTerms::Toast::LoadAdFail(), kToastSeconds);
  };
  actions_.playVideo(std::string(VideoPlacement(propType)), onRewarded, onFailed);
}

void PropButton::OnDestroy() {
  // Ends the watches held by pending video callbacks, which is how they learn that their captured
  // pointer is no longer usable.
  lifetime_.End();
}

}  // namespace game
