/*
 * Plays one lucky-wheel spin, from configuration to payout popup. Init fills slots_ from the
 * wheel's children and gives them the "wheel" entries by index, and that same index picks the
 * angle and the popup value later. A click on spin runs OnSpinClicked, which takes an index from
 * ChooseSlot, turns the wheel and then settles on that slot and starts the closing animation. Init
 * has to come first, because a click does nothing while wheel_ is null or slots_ is empty.
 */
#include "game/screens/voq_wheel_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/audio/audio_player.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/play/game_config_sections.h"
#include "game/screens/popup_parts.h"
#include "game/screens/screen_labels.h"
#include "game/screens/wheel_item.h"
#include "game/ui/prefab_binder.h"
#include "sdk/analytics/analytics.h"

namespace game {

void VOQWheelView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                        ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
  engine::SharedAudio().PlaySound("popup");
  if (PrefabBinder* binder = Binder()) {
    spinButton_ = binder->SetButton("Button_Spin", [this] { OnSpinClicked(); });
    if (auto* wheel = binder->GetObj<engine::ui::RectTransform>("RecTrans_WheelItems"))
      wheel_ = &wheel->gameObject();
    animator_ = binder->GetObj<engine::Animator>("Animator_WheelView");
    PopupParts::CloseOnAnimationEnd(animator_, *this);
  }
  if (wheel_) wheel_->GetComponentsInChildren(slots_, true);
  if (const WheelConfig* config = GameConfigSections::wheel()) {
    // Entry i belongs to child slot i. With 7 slots and 5 entries, slots 5 and 6 are left without
    // Init; surplus entries are ignored.
    const size_t count = std::min(config->wheelItemConfig.size(), slots_.size());
    for (size_t i = 0; i < count; ++i) slots_[i]->Init(config->wheelItemConfig[i]);
  }
  VOQ::Analytics::Track("redeem_spin_show");
}

// Asks the section for its next index on every call, so call it once per spin. The index must fit
// both the slots found and the angle table: with 5 slots and 7 angles, index 5 is logged and
// becomes 0.
int VOQWheelView::ChooseSlot() const {
  const WheelConfig* config = GameConfigSections::wheel();
  const int index = config ? config->NextRewardIndex() : 0;
  const int slots = static_cast<int>(std::min(slots_.size(), kSlotAngles.size()));
  if (index >= 0 && index < slots) return index;
  engine::LogError("VOQWheelView: the wheel has no slot " + std::to_string(index) +
                   "; the spin stops on slot 0");
  return 0;
}

void VOQWheelView::OnSpinClicked() {
  // Checked before ChooseSlot, so a click during a spin takes no outcome from the section. It also
  // guarantees that slot 0, the fallback, exists.
  if (spin_.IsActive() || !wheel_ || slots_.empty()) return;
  VOQ::Analytics::Track("redeem_spin_go");
  engine::SharedAudio().PlaySound("click");
  const int index = ChooseSlot();
  if (spinButton_) spinButton_->SetInteractable(false);

  const float z1 = wheel_->localEulerAngles().z;
  // The first fmod can be negative, so a turn is added and reduced again: -30 becomes 330. z1 - z0
  // is therefore a whole number of turns, and endZ shows the same slot wherever the wheel started.
  // Slot 2 with jitter 5 gives 97.5 + 5 - 1080 = -977.5, which looks like 102.5 degrees.
  const float z0 = std::fmod(std::fmod(z1, 360.0f) + 360.0f, 360.0f);
  // Neighbouring slot angles are at least 42.5 degrees apart, so an offset of up to 10 stays
  // nearest to the chosen slot.
  const int jitter = engine::SharedRandom().Range(-10, 10);
  // Back to an upright wheel, on to the slot (offset by the jitter), less whole turns: with the
  // wheel upright this is the slot's angle plus the jitter, three turns and more back.
  const float endZ = (static_cast<float>(jitter) + 360 - z0) +
                     (z1 + kSlotAngles[static_cast<size_t>(index)] - kRounds * 360.0f);
  auto* tweens = world().Service<engine::TweenSystem>();
  // Shared by the animated and the immediate path. It holds index by value because the tween runs
  // it after OnSpinClicked has returned.
  auto settle = [this, index] {
    slots_[static_cast<size_t>(index)]->Settle();
    if (spinButton_) spinButton_->SetInteractable(true);
    PopupParts::PlayClose(animator_, *this);
  };
  // Without a tween system the wheel jumps to its end angle and settles at once, so the spin still
  // pays.
  if (!tweens) {
    wheel_->SetLocalEulerAngles({0, 0, endZ});
    return settle();
  }
  spin_ = tweens->NewSequence().SetTarget(gameObject());
  spin_
      .Insert(
          0, tweens->LocalRotate(*wheel_, {0, 0, endZ}, kSpinSeconds, engine::RotateMode::Beyond360)
                 .SetEase(engine::Ease::OutQuad))
      .OnComplete(settle);
}

}  // namespace game
