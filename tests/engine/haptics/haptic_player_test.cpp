#include "engine/haptics/haptic_player.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"

namespace engine {
namespace {

class FakeMotor final : public HapticDevice {
 public:
  bool IsSupported() const override { return supported; }
  void Play(HapticImpact impact) override { played.push_back(impact); }

  bool supported = true;
  std::vector<HapticImpact> played;
};

TEST(HapticPlayerTest, InactivePlayerRecordsButNeverPlays) {
  World world;
  SteppedFrames frames(world);
  FakeMotor motor;
  HapticPlayer haptics;
  haptics.SetDevice(&motor);

  frames.Step(1.0);
  haptics.Play(HapticImpact::Medium);
  haptics.SetActive(false);
  haptics.Play(HapticImpact::Heavy);
  haptics.SetActive(true);
  frames.Step(0.5);
  haptics.Play(HapticImpact::Light);

  EXPECT_EQ(motor.played, (std::vector<HapticImpact>{HapticImpact::Medium, HapticImpact::Light}));
  const std::vector<HapticRequest> log = haptics.Requests();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].impact, HapticImpact::Medium);
  EXPECT_FALSE(log[0].skipped);
  EXPECT_DOUBLE_EQ(log[0].time, 1.0);
  EXPECT_EQ(log[1].impact, HapticImpact::Heavy);
  EXPECT_TRUE(log[1].skipped);
  EXPECT_DOUBLE_EQ(log[2].time, 1.5);
}

TEST(HapticPlayerTest, SupportIsTheDevicesAnswer) {
  HapticPlayer haptics;
  EXPECT_FALSE(haptics.IsSupported());
  FakeMotor motor;
  haptics.SetDevice(&motor);
  EXPECT_TRUE(haptics.IsSupported());
  motor.supported = false;
  EXPECT_FALSE(haptics.IsSupported());
}

TEST(HapticPlayerTest, DebugModeLogsEveryRequest) {
  ScopedLogCapture capture;
  HapticPlayer haptics;
  haptics.Play(HapticImpact::Light);
  EXPECT_EQ(capture.Count(LogLevel::Info), 0u);

  haptics.SetDebug(true);
  haptics.Play(HapticImpact::Medium);
  haptics.SetActive(false);
  haptics.Play(HapticImpact::Heavy);
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Haptic Medium impact"));
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Haptic Heavy impact skipped"));
}

TEST(HapticPlayerTest, LogKeepsTheMostRecentRequests) {
  HapticPlayer haptics(2);
  haptics.Play(HapticImpact::Light);
  haptics.Play(HapticImpact::Medium);
  haptics.Play(HapticImpact::Heavy);
  const std::vector<HapticRequest> log = haptics.Requests();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].impact, HapticImpact::Medium);
  EXPECT_EQ(log[1].impact, HapticImpact::Heavy);

  haptics.SetActive(false);
  haptics.SetDebug(true);
  haptics.Reset();
  EXPECT_TRUE(haptics.active());
  EXPECT_FALSE(haptics.debug());
  EXPECT_TRUE(haptics.Requests().empty());
}

}  // namespace
}  // namespace engine
