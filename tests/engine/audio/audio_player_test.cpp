#include "engine/audio/audio_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"

namespace engine {
namespace {

// Writes down what reached the speakers.
class FakeDevice final : public AudioDevice {
 public:
  void PlaySound(std::string_view name) override { calls.push_back("sound " + std::string(name)); }
  void StartMusic(std::string_view name) override { calls.push_back("start " + std::string(name)); }
  void StopMusic() override { calls.push_back("stop"); }

  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

class AudioPlayerTest : public ::testing::Test {
 protected:
  AudioPlayerTest() { audio.SetDevice(&device); }

  FakeDevice device;
  AudioPlayer audio;
};

TEST_F(AudioPlayerTest, RecordsEachRequestWithItsFrameTime) {
  World world;
  SteppedFrames frames(world);
  frames.Step(0.5);
  audio.PlaySound("click");
  audio.PlayMusic("bgmMusic");
  world.SetTimeScale(0);  // requests carry real time, which a paused game does not stop
  frames.Step(0.25);
  audio.StopMusic();

  const std::vector<AudioRequest> log = audio.Requests();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].kind, AudioRequestKind::Sound);
  EXPECT_EQ(log[0].name, "click");
  EXPECT_DOUBLE_EQ(log[0].time, 0.5);
  EXPECT_EQ(log[1].kind, AudioRequestKind::Music);
  EXPECT_EQ(log[1].name, "bgmMusic");
  EXPECT_EQ(log[2].kind, AudioRequestKind::StopMusic);
  EXPECT_DOUBLE_EQ(log[2].time, 0.75);
  for (const AudioRequest& r : log) EXPECT_FALSE(r.skipped);
  EXPECT_EQ(device.calls, (Calls{"sound click", "start bgmMusic", "stop"}));
}

TEST_F(AudioPlayerTest, SoundsWhileSwitchedOffAreSkippedAndNeverPlayedLater) {
  audio.SetSoundOn(false);
  audio.PlaySound("tileMove");
  audio.SetSoundOn(true);
  audio.PlaySound("tileDestroy");

  const std::vector<AudioRequest> log = audio.Requests();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].skipped);
  EXPECT_FALSE(log[1].skipped);
  EXPECT_EQ(device.calls, (Calls{"sound tileDestroy"}));
}

TEST_F(AudioPlayerTest, MusicSwitchSilencesAndResumesTheCurrentTrack) {
  audio.SetMusicOn(false);
  audio.PlayMusic("bgmMusic");  // starts silent
  EXPECT_TRUE(audio.Requests().back().skipped);
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_EQ(audio.musicTrack(), "bgmMusic");
  EXPECT_TRUE(device.calls.empty());

  audio.SetMusicOn(true);
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.SetMusicOn(false);
  audio.SetMusicOn(false);  // no change, no second stop
  audio.SetMusicOn(true);
  EXPECT_EQ(device.calls, (Calls{"start bgmMusic", "stop", "start bgmMusic"}));
}

TEST_F(AudioPlayerTest, StoppedMusicStaysStoppedWhenSwitchedBackOn) {
  audio.PlayMusic("bgmMusic");
  audio.SetMusicOn(false);
  audio.StopMusic();  // while silent: nothing more to stop
  audio.SetMusicOn(true);
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_EQ(audio.musicTrack(), "");
  EXPECT_EQ(device.calls, (Calls{"start bgmMusic", "stop"}));
}

TEST_F(AudioPlayerTest, OneTrackAtATime) {
  audio.PlayMusic("a");
  audio.PlayMusic("a");  // already playing: plays on
  audio.PlayMusic("b");  // replaces it
  EXPECT_EQ(audio.musicTrack(), "b");
  EXPECT_EQ(device.calls, (Calls{"start a", "start b"}));
  EXPECT_EQ(audio.Requests().size(), 3u);
}

TEST_F(AudioPlayerTest, PlayingTrackMovesToANewDevice) {
  audio.PlayMusic("bgmMusic");
  FakeDevice other;
  audio.SetDevice(&other);
  audio.PlaySound("click");
  EXPECT_EQ(device.calls, (Calls{"start bgmMusic", "stop"}));
  EXPECT_EQ(other.calls, (Calls{"start bgmMusic", "sound click"}));

  audio.SetDevice(nullptr);  // requests are still recorded
  audio.PlaySound("popup");
  EXPECT_EQ(audio.Requests().back().name, "popup");
  EXPECT_FALSE(audio.Requests().back().skipped);
}

TEST(AudioPlayerLogTest, KeepsTheMostRecentRequestsOldestFirst) {
  AudioPlayer audio(3);
  for (const char* name : {"a", "b", "c", "d", "e"}) audio.PlaySound(name);
  std::vector<std::string> names;
  for (const AudioRequest& r : audio.Requests()) names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"c", "d", "e"}));

  audio.ClearRequests();
  EXPECT_TRUE(audio.Requests().empty());
  audio.PlaySound("f");
  ASSERT_EQ(audio.Requests().size(), 1u);
  EXPECT_EQ(audio.Requests()[0].name, "f");
}

TEST_F(AudioPlayerTest, ResetRestoresSwitchesAndStopsTheTrack) {
  audio.PlayMusic("bgmMusic");
  audio.SetSoundOn(false);
  audio.Reset();
  EXPECT_TRUE(audio.soundOn());
  EXPECT_TRUE(audio.musicOn());
  EXPECT_EQ(audio.musicTrack(), "");
  EXPECT_TRUE(audio.Requests().empty());
  EXPECT_EQ(device.calls, (Calls{"start bgmMusic", "stop"}));
}

}  // namespace
}  // namespace engine
