// SDL mixes on its own thread; these tests play through SDL's "disk" driver, which writes the
// mixed output to a file as a sound card would play it, and read back what was heard.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/assets/content_locator.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/sdl_mixer_device.h"
#include "engine/log/log.h"
#include "tests/support/disk_audio.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using testing_support::DiskAudio;
constexpr uintmax_t kHalfSecond = DiskAudio::kHalfSecond;

class DiskAudioTest : public ::testing::Test {
 protected:
  bool HeardOver(uintmax_t bytes) const { return played_.HeardOver(bytes); }
  void Settle() const { played_.Settle(); }

  test_support::TempFolder folder_;
  const DiskAudio played_{folder_.path() / "played.raw"};
};

TEST_F(DiskAudioTest, SwitchesStartAndStopWhatIsHeard) {
  const std::unique_ptr<SdlMixerDevice> device =
      SdlMixerDevice::Open(ContentRoots::Default().content / "sounds");
  ASSERT_NE(device, nullptr);
  AudioPlayer audio;
  audio.SetDevice(device.get());

  audio.SetMusicOn(false);
  audio.SetSoundOn(false);
  audio.PlayMusic("bgmMusic");
  audio.PlaySound("levelSuccess");
  EXPECT_FALSE(HeardOver(kHalfSecond)) << "switched off, yet something played";

  audio.SetMusicOn(true);
  EXPECT_TRUE(HeardOver(kHalfSecond)) << "music switched on, yet nothing played";

  audio.SetMusicOn(false);
  Settle();
  EXPECT_FALSE(HeardOver(kHalfSecond)) << "music switched off, yet it played on";

  audio.SetSoundOn(true);
  audio.PlaySound("levelSuccess");
  EXPECT_TRUE(HeardOver(kHalfSecond)) << "sound switched on, yet the effect was not heard";
  audio.SetDevice(nullptr);
}

// A sound that cannot play is reported once and the others play on.
TEST_F(DiskAudioTest, AClipThatCannotPlayWarnsOnceAndTheRestPlays) {
  const std::filesystem::path sounds = folder_.path() / "sounds";
  std::filesystem::create_directories(sounds);
  std::ofstream(sounds / "broken.wav") << "not a wave file";
  std::filesystem::copy_file(ContentRoots::Default().content / "sounds" / "levelSuccess.wav",
                             sounds / "levelSuccess.wav");
  const std::unique_ptr<SdlMixerDevice> device = SdlMixerDevice::Open(sounds);
  ASSERT_NE(device, nullptr);

  struct Case {
    const char* name;
    const char* warning;
  };
  const Case cases[] = {
      {"click", "cannot read the sound \"click\""},
      {"broken", "cannot read the sound \"broken\""},
      {"../sounds/levelSuccess", "\"../sounds/levelSuccess\" is not a sound name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedLogCapture log;
    device->PlaySound(c.name);
    device->PlaySound(c.name);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << log.messages()[0].second;
  }
  {
    const ScopedLogCapture log;
    device->StartMusic("bgmMusic");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot read the music \"bgmMusic\""));
  }
  EXPECT_FALSE(HeardOver(kHalfSecond));
  device->PlaySound("levelSuccess");
  EXPECT_TRUE(HeardOver(kHalfSecond)) << "a good clip stayed silent after the bad ones";
}

}  // namespace
}  // namespace engine
