/*
 * Event handlers raise and clear the combo count while the frame update drains its window. Start
 * finds the display parts, resets the combo, reads whether a popup is already open and then
 * subscribes. From there clears arrive through AddCombo, level loads through ComboEnd, and view
 * counts through OnViewCount, which sets the pause flag that Update checks first. The count is
 * static, so other code can read it without a pointer to this component.
 */
#include "game/screens/combo_show.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/component_properties.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/game_config_sections.h"
#include "game/screens/text_format.h"
#include "game/screens/text_terms.h"
#include "game/ui/event_center.h"
#include "game/ui/game_events.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/view_count_broadcast.h"
#include "game/ui/view_layers.h"

namespace game {

namespace {

constexpr int kClearsPerColor = 5;
// The popup layer's root object: while it shows any view the window holds.
constexpr std::string_view kPopupRootName = "NiceBase";

using ViewCountHandler = ViewCountBroadcast::Handler;

// Takes three or four numbers, with alpha 1 when the fourth is missing: [1, 0.5, 0] gives {1, 0.5,
// 0, 1}. `out` is written only after every element has passed, so a refused value leaves it
// untouched.
bool ReadColor(const nlohmann::json& value, engine::Color& out) {
  if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    c[i] = value[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

}  // namespace

bool ComboShow::Register(engine::ComponentRegistry& registry) {
  return registry.Register<ComboShow>(
      "ComboShow", [](ComboShow& combo, engine::ComponentProperties& p) {
        p.ReadReference("obj", [&combo](engine::GameObject& target) -> std::string {
          combo.obj = &target;
          return {};
        });
        const nlohmann::json& listed = p.ReadRaw("colors");
        // A null value is accepted and leaves `colors` empty, for which ColorFor answers white.
        if (listed.is_null()) return;
        if (!listed.is_array()) return p.Fail("colors", "must be an array of [r, g, b(, a)]");
        for (const nlohmann::json& value : listed) {
          engine::Color color;
          if (!ReadColor(value, color))
            return p.Fail("colors", "must be an array of [r, g, b(, a)]");
          combo.colors.push_back(color);
        }
      });
}

// Read from the configuration at each call. Without the section the window is 0 seconds, so a
// combo ends at the next unpaused update in which time has passed.
double ComboShow::comboDuration() const {
  const GameCommonConfig* common = GameConfigSections::common();
  return common ? common->comboConfig.comboDuration : 0.0;
}

engine::Color ComboShow::ColorFor(int count) const {
  if (colors.empty()) return engine::Color{1, 1, 1, 1};
  // Integer division picks the step: counts 0 to 4 use colour 0, 5 to 9 colour 1, and counts past
  // the list keep its last colour.
  const size_t step = static_cast<size_t>(std::max(count, 0) / kClearsPerColor);
  return colors[std::min(step, colors.size() - 1)];
}

void ComboShow::Start() {
  if (auto* binder = gameObject().GetComponent<PrefabBinder>()) {
    binder->Init(gameObject().name());
    comboText_ = binder->GetObj<engine::ui::Text>("TMP_Combo");
    progressText_ = binder->GetObj<engine::ui::Text>("TMP_ComboProgress");
    progressImage_ = binder->GetObj<engine::ui::Image>("Image_ComboProgress");
  }
  ComboEnd();
  // A popup already open when the display starts holds the window too.
  const NiceBase* popups = NiceBase::Instance();
  paused_ = popups && popups->ChildrenCount() > 0;
  ViewCountBroadcast::SubscribeViewCountOnce(ViewCountHandler::Bind<&ComboShow::OnViewCount>(this));
  EventCenter::AddListener<&ComboShow::AddCombo>(TilesClearedEvent, this);
  EventCenter::AddListener<&ComboShow::ComboEnd>(LevelLoadStartedEvent, this);
  // Tells OnDestroy that there are listeners to remove; a component destroyed before its start has
  // none.
  listening_ = true;
}

void ComboShow::OnDestroy() {
  if (!listening_) return;
  listening_ = false;
  ViewCountBroadcast::UnsubscribeViewCount(ViewCountHandler::Bind<&ComboShow::OnViewCount>(this));
  EventCenter::RemoveListener<&ComboShow::AddCombo>(TilesClearedEvent, this);
  EventCenter::RemoveListener<&ComboShow::ComboEnd>(LevelLoadStartedEvent, this);
  curComboCount = 0;
}

void ComboShow::OnViewCount(const std::string& rootName, int openViews) {
  if (rootName == kPopupRootName) paused_ = openViews > 0;
}

void ComboShow::AddCombo() {
  engine::SharedAudio().PlaySound("combo");
  ++curComboCount;
  if (curComboCount > 1 && obj) obj->SetActive(true);
  // A clear refills the window instead of adding to it: with a duration of 5 and 2 seconds left,
  // the next clear gives 5, not 7.
  remaining_ = comboDuration();
  if (curComboCount > 0) {
    if (progressText_) progressText_->SetColor(ColorFor(curComboCount));
    const std::string text = FormatText(TextTerms::Combo(), {std::to_string(curComboCount)});
    if (comboText_) comboText_->SetText(text);
    if (progressText_) progressText_->SetText(text);
    ComboAnim();
  }
}

void ComboShow::ComboAnim() {
  engine::TweenSystem* tweens = world().Service<engine::TweenSystem>();
  if (!tweens) return;
  // Finish the running shake first, so that two shakes do not work on the same scale at once.
  if (shake_.IsActive()) shake_.Complete();
  shake_ = tweens->NewSequence();
  shake_.SetTarget(gameObject())
      .Append(tweens->ShakeScale(gameObject(), kShakeSeconds,
                                 engine::Vec3{kShakeStrength, kShakeStrength, kShakeStrength}, 10,
                                 90, true));
}

void ComboShow::ComboEnd() {
  curComboCount = 0;
  remaining_ = 0;
  if (obj) obj->SetActive(false);
}

void ComboShow::Update() {
  if (paused_) return;
  remaining_ -= world().time().deltaTime;
  const double duration = comboDuration();
  if (progressImage_)
    progressImage_->SetFillAmount(duration > 0 ? static_cast<float>(remaining_ / duration) : 0.0f);
  // `remaining_` goes on falling while no combo runs, so the count check keeps ComboEnd from being
  // called again for a combo already over.
  if (curComboCount != 0 && remaining_ < 0) ComboEnd();
}

}  // namespace game
