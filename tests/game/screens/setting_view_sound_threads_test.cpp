// The settings switches against a real sound output: SDL's "disk" driver writes what a sound
// card would play into a file, mixed on SDL's own thread.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/content_locator.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/sdl_mixer_device.h"
#include "engine/ui/toggle.h"
#include "game/screens/voq_setting_view.h"
#include "popup_fixture.h"
#include "tests/support/disk_audio.h"
#include "tests/support/temp_folder.h"

namespace game::testing {
namespace {

using testing_support::DiskAudio;

class SettingViewSoundTest : public PopupTest {
 protected:
  ~SettingViewSoundTest() override { engine::SharedAudio().SetDevice(nullptr); }

  void Switch(GGView& view, const std::string& name, bool on) {
    Child<engine::ui::Toggle>(view, name)->SetIsOn(on);
  }

  const test_support::TempFolder folder_;
  const DiskAudio played_{folder_.path() / "played.raw"};
  const std::unique_ptr<engine::SdlMixerDevice> device_ =
      engine::SdlMixerDevice::Open(engine::ContentRoots::Default().content / "sounds");
};

TEST_F(SettingViewSoundTest, SwitchesSilenceAndRestoreTheMusicAndTheEffects) {
  ASSERT_NE(device_, nullptr);
  engine::AudioPlayer& audio = engine::SharedAudio();
  audio.SetDevice(device_.get());
  VOQSettingView* settings = Open<VOQSettingView>();
  ASSERT_NE(settings, nullptr);
  audio.PlayMusic("bgmMusic");
  EXPECT_TRUE(played_.HeardOver(DiskAudio::kHalfSecond)) << "no music with the switch on";

  Switch(*settings, "Toggle_Music", false);
  Switch(*settings, "Toggle_SoundEffect", false);
  played_.Settle();
  audio.PlaySound("levelSuccess");
  EXPECT_FALSE(played_.HeardOver(DiskAudio::kHalfSecond)) << "sound heard with both switches off";

  // Switching sound back on plays its own "click"; the music stays off.
  Switch(*settings, "Toggle_SoundEffect", true);
  EXPECT_TRUE(played_.HeardOver(DiskAudio::kHalfSecond)) << "the switch's click was not heard";
  played_.Settle();
  EXPECT_FALSE(played_.HeardOver(DiskAudio::kHalfSecond)) << "music heard while switched off";

  Switch(*settings, "Toggle_Music", true);
  EXPECT_TRUE(played_.HeardOver(DiskAudio::kHalfSecond)) << "the music did not resume";
}

}  // namespace
}  // namespace game::testing
