/*
 * Fetches web pictures end to end: a loopback HTTPS service hands out committed files, a web
 * client downloads them, and the tests watch what reaches a callback or an image component.
 * Downloads take real time while the world moves only when a frame is stepped, so the tests wait
 * through RunUntil, which does a little of both. The service's count of answers tells a download
 * from a cache hit. One test removes the manager and stops the service to show that the file on
 * disk is enough.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/web_client.h"
#include "engine/render/render_system.h"
#include "engine/render/software_renderer.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/web_image.h"
#include "game/ui/web_image_manager.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "tests/engine/net/loopback_https.h"
#include "tests/support/temp_data_folder.h"

namespace game {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped icon (a 2-to-1 wide PNG or not: the tests read its size) and the committed animated
// GIF, served over loopback HTTPS; the service counts its answers.
class WebImageTest : public ::testing::Test {
 protected:
  // The members, the client among them, are built before this body runs, so the client is given
  // the CA file before the service starts. Each file is read once, here, and its bytes live in the
  // handler that serves it.
  WebImageTest() {
    for (const auto& [path, file, type] :
         {std::tuple{"/icon.png", std::filesystem::path(MATCHVAULT_CONTENT_DIR) / "webads/icon.png",
                     "image/png"},
          std::tuple{"/banner.gif",
                     std::filesystem::path(MATCHVAULT_TEST_DATA) / "render/animated.gif",
                     "image/gif"},
          std::tuple{"/banner.GIF",
                     std::filesystem::path(MATCHVAULT_TEST_DATA) / "render/animated.gif",
                     "image/gif"}}) {
      https.server().Get(path, [this, bytes = ReadFile(file), type = std::string(type)](
                                   const httplib::Request&, httplib::Response& out) {
        ++served;
        out.set_content(bytes, type);
      });
    }
    https.server().Get("/missing.png",
                       [](const httplib::Request&, httplib::Response& out) { out.status = 404; });
    https.Start();
    world.CreateObject("dispatcher").AddComponent<VOQ::MainThreadDispatcher>();
  }
  ~WebImageTest() override { world.ReplaceActiveScene("Empty"); }

  // Runs frames until `done` holds, at most a few seconds of frames.
  template <class Done>
  bool RunUntil(Done done) {
    // The condition is tested before each step, so one that already holds costs no frame. 600
    // steps of 1/60 s are 10 s of world time.
    for (int i = 0; i < 600 && !done(); ++i) {
      client->WaitForFinished(0.01);
      frames.Step(1.0 / 60.0);
    }
    return done();
  }
  // Runs frames until no download is in flight and what came has been delivered.
  void Settle() {
    // A failed assertion here returns from Settle only, not from the test that called it.
    ASSERT_TRUE(RunUntil([&] { return client->inFlight() == 0; }));
    for (int i = 0; i < 5; ++i) frames.Step(1.0 / 60.0);
  }
  WebImage& MakeImage() {
    engine::GameObject& object = world.CreateObject("Image_Web");
    // The 10 by 10 start size differs from the 40 by 40 box used later, so fitting a picture shows
    // up as a change.
    object.AddComponent<engine::ui::RectTransform>().SetSizeDelta({10, 10});
    object.AddComponent<engine::ui::Image>();
    return object.AddComponent<WebImage>();
  }
  std::string Url(const char* path) const { return https.url() + path; }

  engine::testing::TempDataFolder data{"mv-webimage"};
  // Declared ahead of the client, which asks it for the CA file while being built. The world
  // likewise comes before the members that hold a reference to it.
  nettest::LoopbackHttps https;
  // Atomic because the handlers add to it on the service's threads while the tests read it on
  // their own.
  std::atomic<int> served = 0;
  engine::World world;
  engine::SoftwareRenderer renderer{64, 64};
  engine::RenderSystem render{world, renderer};
  std::unique_ptr<engine::WebClient> client = std::make_unique<engine::WebClient>(
      world, engine::WebClientSettings{https.caFile().string()});
  engine::SteppedFrames frames{world};
};

TEST_F(WebImageTest, AnEmptyAddressAnswersAtOnceWithNothing) {
  bool answered = false;
  // No frame is stepped before the check, so the answer has to come from inside the LoadImage call
  // itself.
  WebImageManager::Instance()->LoadImage(
      "", [&](const engine::Sprite* sprite) { answered = sprite == nullptr; }, nullptr);
  EXPECT_TRUE(answered);
}

TEST_F(WebImageTest, OneDownloadAnswersEveryWaitingRequestAndThePictureIsCachedOnDisk) {
  WebImageManager& manager = *WebImageManager::Instance();
  std::vector<const engine::Sprite*> answers;
  engine::GameObject& gone = world.CreateObject("gone");
  // Three requests share one address, the middle one tied to an object that is destroyed before a
  // frame runs. Its callback must be dropped, which is why two answers are expected and not three.
  for (const engine::GameObject* context : {static_cast<engine::GameObject*>(nullptr), &gone,
                                            static_cast<engine::GameObject*>(nullptr)})
    manager.LoadImage(
        Url("/icon.png"), [&](const engine::Sprite* sprite) { answers.push_back(sprite); },
        context);
  world.DestroyImmediate(gone);
  manager.LoadImage(
      Url("/missing.png"), [&](const engine::Sprite*) { ADD_FAILURE() << "a failed download"; },
      nullptr);
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
  // The handler for the missing picture does not count, so this 1 is the icon alone, asked for
  // three times.
  EXPECT_EQ(served, 1);
  EXPECT_EQ(answers[0], answers[1]);
  const engine::Image icon =
      engine::LoadImageFile(std::filesystem::path(MATCHVAULT_CONTENT_DIR) / "webads/icon.png");
  EXPECT_EQ(answers[0]->region, (engine::PixelRect{0, 0, icon.width, icon.height}));

  const std::filesystem::path cached =
      data.path() / "ImageCache" / (WebImageManager::UrlKey(Url("/icon.png")) + ".png");
  EXPECT_EQ(manager.PictureFile(Url("/icon.png")), cached);
  ASSERT_TRUE(std::filesystem::exists(cached));
  // Cache files are named after this key, so a fixed address pins its value: if the key changed,
  // files saved by an earlier run would no longer be found.
  EXPECT_EQ(WebImageManager::UrlKey("https://a.example/x.png"), "77122632fe0fa51a81f1424ddefa15c6");
  // The wait also gives the failure callback of the missing picture its chance to run while the
  // test can still report it.
  Settle();  // the failed download runs out
}

TEST_F(WebImageTest, AfterARestartThePictureComesFromItsCacheFile) {
  WebImage& first = MakeImage();
  first.SetUrl(Url("/icon.png"), true);
  ASSERT_TRUE(RunUntil([&] {
    return served == 1 && first.gameObject().GetComponent<engine::ui::Image>()->sprite();
  }));
  // A new process: a new manager, the service gone.
  world.Destroy(WebImageManager::Instance()->gameObject());
  // Lets the destruction of the manager's object go through before the next image asks for a
  // manager.
  frames.Step(1.0 / 60.0);
  https.server().stop();
  WebImage& again = MakeImage();
  again.SetUrl(Url("/icon.png"), 40, 40);
  const auto* image = again.gameObject().GetComponent<engine::ui::Image>();
  ASSERT_TRUE(RunUntil([&] { return image->sprite().has_value(); }));
  EXPECT_EQ(served, 1);
  // Only the longer side is compared, so the check suits an icon of any shape: a 2-to-1 picture
  // would come out as 40 by 20.
  const engine::Vec2 size =
      again.gameObject().GetComponent<engine::ui::RectTransform>()->sizeDelta();
  EXPECT_FLOAT_EQ(std::max(size.x, size.y), 40) << "fitted, keeping its aspect";
}

TEST_F(WebImageTest, AGifPlaysItsFramesAtTheirDelaysAndTheSameAddressDoesNotDownloadAgain) {
  WebImage& gif = MakeImage();
  gif.SetUrl(Url("/banner.gif"), false);
  ASSERT_TRUE(RunUntil([&] { return gif.frameCount() == 3; }));
  EXPECT_EQ(gif.loopCount(), 3);
  EXPECT_EQ(gif.width(), 8);
  EXPECT_EQ(gif.height(), 6);
  EXPECT_FLOAT_EQ(gif.firstFrameDelay(), 0.1f);
  EXPECT_TRUE(std::filesystem::exists(WebImageManager::GifFile(Url("/banner.gif"))));

  // Speed is kept at 0.01 or more, and rescales the time left on the frame shown.
  for (const float speed : {0.0f, -1.0f, 2.0f}) {
    // 0 and -1 are both raised to 0.01. The value 2 has to come last, because the timing below is
    // measured at that speed.
    gif.SetPlaybackSpeed(speed);
    EXPECT_FLOAT_EQ(gif.playbackSpeed(), std::max(speed, 0.01f));
  }

  // At speed 2 the frames show for half their delays: 0.10 s, 0.01 s (too short, so 0.1 s) and
  // 0.50 s give 0.05, 0.05 and 0.25 s, in order, for ever.
  struct Run {
    int index;
    int steps;
  };
  std::vector<Run> runs;
  // 150 steps of 0.01 s make 1.5 s, a little over four rounds of 0.35 s. That is more than the
  // file's loop count of 3, so the count does not stop the playback.
  for (int i = 0; i < 150; ++i) {
    frames.Step(0.01);
    if (runs.empty() || runs.back().index != gif.spriteIndex())
      runs.push_back({gif.spriteIndex(), 0});
    ++runs.back().steps;
  }
  ASSERT_GE(runs.size(), 6u);
  for (size_t i = 1; i < runs.size(); ++i)
    EXPECT_EQ(runs[i].index, (runs[i - 1].index + 1) % 3) << "frames in order";
  // The first and last runs are left out because the recording may begin or end partway through a
  // frame. The rest last 5, 5 and 25 steps, give or take one for rounding.
  for (size_t i = 1; i + 1 < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(runs[i].steps, runs[i].index == 2 ? 25 : 5, 1);
  }

  gif.Pause();
  gif.SetUrl(Url("/banner.gif"), false);
  EXPECT_TRUE(gif.isPlaying()) << "the same address resumes";
  Settle();
  EXPECT_EQ(served, 1);

  // An upper-case extension is a still picture: its first frame, never played.
  WebImage& still = MakeImage();
  // The bytes are the same as for the lower-case address, so only the spelling of the extension
  // can make the difference.
  still.SetUrl(Url("/banner.GIF"), false);
  const auto* stillImage = still.gameObject().GetComponent<engine::ui::Image>();
  ASSERT_TRUE(RunUntil([&] { return stillImage->sprite().has_value(); }));
  EXPECT_EQ(still.frameCount(), 0u);
  EXPECT_EQ(stillImage->sprite()->region, (engine::PixelRect{0, 0, 8, 6}));
}

}  // namespace
}  // namespace game
