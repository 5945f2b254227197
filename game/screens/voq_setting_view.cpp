/*
 * Connects the settings popup to the stored switches and to the audio and haptics players. Init
 * binds the pages, buttons and toggles, then replays the stored values through the same handlers
 * that a tap uses, so look, player and store agree from the start. Each handler applies the new
 * value, stores it and plays a click. ApplyStoredSwitches does the applying part alone and needs
 * no popup.
 */
#include "game/screens/voq_setting_view.h"

#include <utility>

#include "engine/animation/animator.h"
#include "engine/audio/audio_player.h"
#include "engine/haptics/haptic_player.h"
#include "engine/scene/game_object.h"
#include "engine/ui/toggle.h"
#include "game/play/game_data.h"
#include "game/screens/popup_parts.h"
#include "game/screens/screen_labels.h"
#include "game/screens/voq_knowledge_view.h"
#include "game/ui/custom_toggle.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/view_root.h"
#include "sdk/analytics/analytics.h"

namespace game {
namespace {

// The switch `name` with `action` and then its on/off look as listeners.
engine::ui::Toggle* BindSwitch(const PrefabBinder& binder, std::string_view name,
                               std::function<void(bool)> action) {
  // The action is registered before the look, so a change reaches the game handler first. A
  // missing toggle comes back as null, which Restore accepts.
  engine::ui::Toggle* toggle = binder.SetToggle(name, std::move(action));
  if (auto* look = toggle ? toggle->gameObject().GetComponent<CustomToggle>() : nullptr)
    look->Init({});
  return toggle;
}

// Shows the stored state on the switch and runs its handlers with it.
void Restore(engine::ui::Toggle* toggle, bool stored) {
  if (!toggle) return;
  // The silent set followed by one explicit call runs the listeners exactly once, even when the
  // toggle already stands at the stored value and a plain set would see no change.
  toggle->SetIsOnWithoutNotify(stored);
  toggle->InvokeValueChanged(stored);
}

}  // namespace

void VOQSettingView::ApplyStoredSwitches() {
  engine::SharedAudio().SetMusicOn(GameData::GetMusic());
  engine::SharedAudio().SetSoundOn(GameData::GetSoundEffects());
  engine::SharedHaptics().SetActive(GameData::GetVibrate());
}

void VOQSettingView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                          ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
  PrefabBinder* binder = Binder();
  if (!binder) return;

  privacyPage_ = binder->GetObj<engine::GameObject>("GameObj_Image_Private");
  termsPage_ = binder->GetObj<engine::GameObject>("GameObj_Image_User");
  animator_ = binder->GetObj<engine::Animator>("Animator_SettingView");
  PopupParts::CloseOnAnimationEnd(animator_, *this);
  // Both pages start hidden, whatever state the layout was saved in; their buttons only switch
  // them on and off inside this popup.
  PopupParts::SetActive(privacyPage_, false);
  PopupParts::SetActive(termsPage_, false);

  binder->SetButton("Button_Private", [this] {
    VOQ::Analytics::Track("setting_policy_click");
    engine::SharedAudio().PlaySound("click");
    PopupParts::SetActive(privacyPage_, true);
  });
  binder->SetButton("Button_User", [this] {
    VOQ::Analytics::Track("setting_terms_click");
    engine::SharedAudio().PlaySound("click");
    PopupParts::SetActive(termsPage_, true);
  });
  binder->SetButton("Button_PrivateClose", [this] {
    engine::SharedAudio().PlaySound("clickClose");
    PopupParts::SetActive(privacyPage_, false);
  });
  binder->SetButton("Button_UserClose", [this] {
    engine::SharedAudio().PlaySound("clickClose");
    PopupParts::SetActive(termsPage_, false);
  });
  binder->SetButton("Button_Knowledge", [this] {
    engine::SharedAudio().PlaySound("click");
    // The knowledge popup is added to the same root while this one stays open.
    if (ViewRoot* layer = Root()) layer->AddView<VOQKnowledgeView>();
  });
  binder->SetButton("Button_Close", [this] { OnCloseClicked(); });

  engine::ui::Toggle* music =
      BindSwitch(*binder, "Toggle_Music", [this](bool on) { OnMusicSwitched(on); });
  engine::ui::Toggle* sound =
      BindSwitch(*binder, "Toggle_SoundEffect", [this](bool on) { OnSoundSwitched(on); });
  engine::ui::Toggle* vibration =
      BindSwitch(*binder, "Toggle_Vibrate", [this](bool on) { OnVibrationSwitched(on); });
  // The restores come after all three bindings because they work through the listeners. Each
  // handler writes back the value just read, so the store does not change.
  Restore(music, GameData::GetMusic());
  Restore(sound, GameData::GetSoundEffects());
  Restore(vibration, GameData::GetVibrate());

  VOQ::Analytics::Track("setting_ui_show");
}

void VOQSettingView::OnMusicSwitched(bool on) {
  VOQ::Analytics::Track("setting_music_switch");
  engine::SharedAudio().SetMusicOn(on);
  GameData::SetMusic(on);
  // Played after the switch is stored. This is a sound effect, so it depends on the sound switch,
  // not on the music one.
  engine::SharedAudio().PlaySound("click");
}

void VOQSettingView::OnSoundSwitched(bool on) {
  VOQ::Analytics::Track("setting_sound_switch");
  // Applied before the click below, so that click is requested under the new setting: switching
  // sound on sets the player first and then plays.
  engine::SharedAudio().SetSoundOn(on);
  GameData::SetSoundEffects(on);
  engine::SharedAudio().PlaySound("click");
}

void VOQSettingView::OnVibrationSwitched(bool on) {
  VOQ::Analytics::Track("setting_vibration_switch");
  GameData::SetVibrate(on);
  engine::SharedHaptics().SetActive(on);
  engine::SharedAudio().PlaySound("click");
}

void VOQSettingView::OnCloseClicked() {
  // One close only: a second tap during the animation would track the event and start the closing
  // again.
  if (closing_) return;
  closing_ = true;
  VOQ::Analytics::Track("setting_ui_close");
  engine::SharedAudio().PlaySound("clickClose");
  PopupParts::PlayClose(animator_, *this);
}

}  // namespace game
