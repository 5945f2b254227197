// SDL mixes on its own thread; these tests play through SDL's "disk" driver, which writes the
// mixed output to a file as a sound card would play it, and read back what was heard.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/content_locator.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/sdl_mixer_device.h"
#include "engine/log/log.h"
#include "tests/app/temp_folder.h"

namespace engine {
namespace {

// 44100 frames a second of two 16-bit channels.
constexpr uintmax_t kBytesPerSecond = 44100 * 2 * 2;
constexpr uintmax_t kHalfSecond = kBytesPerSecond / 2;
// Output mixed before a switch changed may still be on its way to the file.
constexpr uintmax_t kInFlight = kBytesPerSecond / 10;

class DiskAudioTest : public ::testing::Test {
 protected:
  DiskAudioTest() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
  }

  uintmax_t Written() const {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(output_, ec);
    return ec ? 0 : size;
  }

  // Waits until `bytes` more than `from` have been played; false after a generous bound.
  bool PlayedPast(uintmax_t from, uintmax_t bytes) const {
    for (int i = 0; i < 2000 && Written() < from + bytes; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Written() >= from + bytes;
  }

  // Plays on for `bytes` and tells whether any sample in them was not silence.
  bool HeardOver(uintmax_t bytes) const {
    const uintmax_t from = Written();
    EXPECT_TRUE(PlayedPast(from, bytes)) << "the disk driver stopped writing";
    std::ifstream in(output_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::vector<int16_t> samples(bytes / 2);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(bytes));
    for (const int16_t sample : samples)
      if (sample != 0) return true;
    return false;
  }

  // Lets what was mixed before now reach the file.
  void Settle() const { EXPECT_TRUE(PlayedPast(Written(), kInFlight)); }

  app::TempFolder folder_;
  const std::filesystem::path output_ = folder_.path() / "played.raw";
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
