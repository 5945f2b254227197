/*
 * Runs RunHeadless from start to finish with small views and checks what a caller can observe: the
 * exit code, the text on both streams, the screenshot files and the log. RunWith collects the code
 * and the streams, while Files and Centre read the pictures back. The expected times follow from
 * 60 frames per second, so 180 frames last 3.00 s. Runs that fail are expected to leave the output
 * stream empty and explain themselves on the error stream.
 */
#include "app/headless_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/start_view.h"
#include "engine/log/log.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/support/temp_folder.h"

namespace app {
namespace {

using test_support::TempFolder;

// The two colours differ in every channel, so a picture of the middle of the screen shows whether
// the click arrived.
constexpr engine::Color kOff{0.3f, 0.3f, 0.3f, 1};
constexpr engine::Color kOn{0.1f, 0.9f, 0.2f, 1};

// A lamp button in the middle of the screen (200x200 around 360,640) that lights up when
// clicked; nothing else on screen moves.
void ShowLampView(EngineHost& host) {
  engine::World& world = host.world();
  engine::GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& lamp = world.CreateObject("Button_Lamp", &canvas);
  auto& image = lamp.AddComponent<engine::ui::Image>();
  image.SetColor(kOff);
  image.rectTransform().SetSizeDelta({200, 200});
  // The listener holds a reference to the image component, so that component must exist for as
  // long as the button can be clicked.
  lamp.AddComponent<engine::ui::Button>().AddClickListener([&image] { image.SetColor(kOn); });
}

// Directory order is unspecified, so the names are sorted; their zero-padded numbers make that
// frame order too.
std::vector<std::string> Files(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// An unreadable picture records a failure and gives a default colour, so the test goes on without
// reading pixels that are not there.
engine::Rgba8 Centre(const std::filesystem::path& png) {
  std::string error;
  const engine::Image image = engine::LoadImageFile(png, &error);
  EXPECT_FALSE(image.empty()) << error;
  return image.empty() ? engine::Rgba8{} : image.At(360, 640);
}

struct RunOutput {
  int code = 0;
  std::string out, err;
};

// The view defaults to the lamp; tests that need a failing view or a probe pass their own.
RunOutput RunWith(const Options& options, const StartView& view = ShowLampView) {
  std::ostringstream out, err;
  RunOutput run;
  run.code = RunHeadless(options, view, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Nothing moves here, so of six frames only the first and the last are written. Frame 1 ends at
// 1/60 s, logged as 0.02, and six frames make 0.10 s.
TEST(HeadlessRunnerTest, StillScreenGetsAShotAtTheStartAndOneAtExit) {
  const TempFolder folder;
  Options options;
  options.limit.frames = 6;
  options.screenshots = folder.path() / "shots";
  // The capture must exist before the run, or the screenshot lines would be missed.
  const engine::ScopedLogCapture log;
  const RunOutput run = RunWith(options);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Files(options.screenshots),
            (std::vector<std::string>{"frame_000001.png", "frame_000006.png"}));
  // Each file is logged; the console names only the folder.
  EXPECT_TRUE(log.Contains(
      engine::LogLevel::Info,
      "screenshot: " + (options.screenshots / "frame_000001.png").string() + " (frame 1, 0.02 s)"));
  EXPECT_TRUE(run.out.ends_with("headless: 6 frames, 0.10 s, 0 of 0 taps, 2 screenshots in " +
                                options.screenshots.string() + "\n"))
      << run.out;
}

TEST(HeadlessRunnerTest, TapOnTheButtonChangesTheScreenAndIsCaptured) {
  const TempFolder folder;
  Options options;
  options.limit.frames = 12;
  options.screenshots = folder.path();
  options.taps = {{{360, 640}, 0.05}, {{700, 20}, 0.1}};  // the second lands on no button
  const RunOutput run = RunWith(options);
  ASSERT_EQ(run.code, 0) << run.err;

  const std::vector<std::string> files = Files(options.screenshots);
  // The start, the press (pressed tint), the release (lit) and the exit; still frames between
  // are not written.
  ASSERT_GE(files.size(), 3u);
  // Fewer files than frames shows that unchanged frames were skipped. The exact number is left
  // open because it depends on how the pressed tint is drawn.
  EXPECT_LT(files.size(), 12u);
  EXPECT_EQ(files.front(), "frame_000001.png");
  EXPECT_EQ(files.back(), "frame_000012.png");
  const engine::Rgba8 before = Centre(options.screenshots / files.front());
  const engine::Rgba8 after = Centre(options.screenshots / files.back());
  // The lamp's colours as bytes: 0.3 * 255 = 76.5 rounds to 77, and 0.1, 0.9 and 0.2 become 26,
  // 230 and 51.
  EXPECT_EQ(before, (engine::Rgba8{77, 77, 77, 255}));
  EXPECT_EQ(after, (engine::Rgba8{26, 230, 51, 255}));
  // The tap is applied in the frame that starts at 0.05 s (frame 4): frames before it match.
  for (const std::string& name : files)
    EXPECT_TRUE(name == files.front() || name >= "frame_000004.png") << name;
  // The count is of taps delivered, not of buttons hit, so the one that lands on nothing is
  // included.
  EXPECT_NE(run.out.find("2 of 2 taps"), std::string::npos) << run.out;
}

// With no limit set the run stops at three seconds. The tap at 1.0 s falls inside it and the one
// at 5.0 s does not, hence 1 of 2. No screenshot folder is set, so the summary names none.
TEST(HeadlessRunnerTest, UnboundedRunLastsThreeSecondsAndTapsAfterTheEndAreCounted) {
  Options options;
  options.taps = {{{360, 640}, 1.0}, {{360, 640}, 5.0}};
  const RunOutput run = RunWith(options);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "headless: 180 frames, 3.00 s, 1 of 2 taps\n");
}

// First 0.25 s is 15 frames, well under 100. Then the seconds limit stays set while the frame
// limit drops to 3, which ends the run at 0.05 s.
TEST(HeadlessRunnerTest, SecondsAndFramesBoundTheRunWhicheverComesFirst) {
  Options options;
  options.limit.seconds = 0.25;
  options.limit.frames = 100;
  EXPECT_EQ(RunWith(options).out, "headless: 15 frames, 0.25 s, 0 of 0 taps\n");
  options.limit.frames = 3;
  EXPECT_EQ(RunWith(options).out, "headless: 3 frames, 0.05 s, 0 of 0 taps\n");
}

TEST(HeadlessRunnerTest, ScreenshotFolderThatCannotBeMadeFailsTheRun) {
  const TempFolder folder;
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // run tries to use its path as a folder.
  std::ofstream(folder.path() / "taken") << "a file, not a folder";
  Options options;
  options.limit.frames = 2;
  options.screenshots = folder.path() / "taken";
  const RunOutput run = RunWith(options);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("cannot make the screenshot folder"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(HeadlessRunnerTest, FailedFirstViewFailsTheRun) {
  Options options;
  options.limit.frames = 3;
  const RunOutput run = RunWith(options, [](EngineHost& host) {
    // The load failure reaches the runner only through ReportFatal in this callback, which makes
    // the run end with code 1 and no summary.
    host.assets().LoadPrefab("NoSuchView", [&host](const auto& loaded) {
      if (!loaded.ok()) host.ReportFatal("no view: " + loaded.error);
    });
  });
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("no view: "), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// Hears that the application quits.
class QuitProbe : public engine::Component {
 public:
  // Points at a flag of the test, which must be set before the run ends and must outlive it.
  bool* quit = nullptr;
  void OnApplicationQuit() override { *quit = true; }
};

// A quit signal ends the run after the frame it arrived in, through the same close as the end
// of any run, and the process's own handling of the signal comes back afterwards.
TEST(HeadlessRunnerTest, QuitSignalsEndTheRunCleanly) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    struct sigaction before {};
    // With no new action given, sigaction only reads the current one, kept to compare after the
    // run.
    sigaction(signal, nullptr, &before);
    bool quit = false;
    Options options;
    options.limit.frames = 100;
    const RunOutput run = RunWith(options, [&](EngineHost& host) {
      host.world().CreateObject("Probe").AddComponent<QuitProbe>().quit = &quit;
      host.world().AddPhaseHook(engine::FramePhase::Update, [&host, signal] {
        // raise returns only after the handler has run, so the signal arrives in the middle of
        // frame 5. That frame still completes: 5/60 s is printed as 0.08.
        if (host.world().time().frameCount == 5) std::raise(signal);
      });
    });
    // The shell's convention for a process ended by a signal: SIGINT, number 2, gives 130 and
    // SIGTERM, number 15, gives 143.
    EXPECT_EQ(run.code, 128 + signal);
    EXPECT_EQ(run.out, "headless: 5 frames, 0.08 s, 0 of 0 taps\n");
    const std::string name = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
    EXPECT_EQ(run.err, "matchvault: " + name + " received; saved and quit\n");
    EXPECT_TRUE(quit);
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, before.sa_handler);
  }
}

TEST(HeadlessRunnerTest, ShowsTheShippedSampleView) {
  const TempFolder folder;
  Options options;
  options.limit.frames = 2;
  options.screenshots = folder.path();
  const RunOutput run = RunWith(options, ShowSampleView);
  ASSERT_EQ(run.code, 0) << run.err;
  std::string error;
  // Frame 2 is the last frame of the run, so its picture is written at exit even if nothing
  // changed after frame 1.
  const engine::Image last = engine::LoadImageFile(folder.path() / "frame_000002.png", &error);
  ASSERT_FALSE(last.empty()) << error;
  // Something other than the clear colour covers the middle of the screen.
  EXPECT_NE(last.At(360, 640), last.At(0, 0));
}

}  // namespace
}  // namespace app
