#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "tests/support/temp_folder.h"

namespace app {
namespace {

using test_support::TempFolder;

// Runs the program's window mode on a virtual display. SDL's X11 and D-Bus libraries keep
// memory they never free at exit, so leak checking is off for this one process; the headless
// tests check the runner's own memory.
TEST(WindowRunnerTest, DrawsFramesIntoAWindowAndTakesAScreenshot) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
  const TempFolder folder;
  const std::string command =
      "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24' " +
      std::string(MATCHVAULT_APP_BINARY) + " --frames 5 --screenshots " + folder.path().string() +
      " > " + (folder.path() / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  std::string error;
  const engine::Image shot = engine::LoadImageFile(folder.path() / "frame_000005.png", &error);
  ASSERT_FALSE(shot.empty()) << error;
  // Read back from the frame texture at the screen's size, whatever the window's size.
  EXPECT_EQ(shot.width, 720);
  EXPECT_EQ(shot.height, 1280);
  // Something is drawn over the background down the middle of the screen.
  bool drawn = false;
  for (int y = 0; y < shot.height && !drawn; y += 8) drawn = shot.At(360, y) != shot.At(0, 0);
  EXPECT_TRUE(drawn);
}

// SDL's "disk" audio driver writes what the sound card would play into a file: the window run
// plays the game's music aloud once it has booted (a second when idle; the run allows ten, as
// a loaded test machine boots slower), and a headless run that plays a whole level opens no
// sound output. The game boots once its start-up has failed to reach the backend, so the
// backend address is a closed local port: refused at once, where a host name could wait on a
// slow resolver for longer than the run.
TEST(WindowRunnerTest, TheWindowPlaysTheMusicAloudAndHeadlessRunsStaySilent) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
  const TempFolder folder;
  const std::filesystem::path override = folder.path() / "config-override.json";
  std::ofstream(override)
      << R"({"serverUrl": "https://127.0.0.1:9", "statUrl": "https://127.0.0.1:9"})";
  // Runs the game; answers the file its sound output would write.
  const auto run = [&](const std::string& name, const std::string& display,
                       const std::string& arguments) {
    const std::filesystem::path played = folder.path() / (name + ".raw");
    const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + played.string() +
                                " MATCHVAULT_CONFIG_OVERRIDE=" + override.string() +
                                " ASAN_OPTIONS=detect_leaks=0 " + display +
                                std::string(MATCHVAULT_APP_BINARY) + arguments + " --data " +
                                (folder.path() / name).string() + " > " +
                                (folder.path() / (name + ".txt")).string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << name;
    return played;
  };
  std::ifstream window(run("window", "xvfb-run -a -s '-screen 0 1280x1024x24' ", " --seconds 10"),
                       std::ios::binary);
  ASSERT_TRUE(window) << "the window run opened no sound output";
  const std::vector<char> bytes((std::istreambuf_iterator<char>(window)), {});
  EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](char b) { return b != 0; }))
      << "the window run played only silence in " << bytes.size() << " bytes";

  EXPECT_FALSE(std::filesystem::exists(run("headless", "", " --autoplay --levels 1")));
}

}  // namespace
}  // namespace app
