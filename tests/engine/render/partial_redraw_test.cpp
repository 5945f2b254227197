// A renderer that keeps its last frame draws the next one again only where it changed; these
// tests hold every such frame to a full redraw of the same list by a fresh renderer, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/render/software_renderer.h"
#include "rect_quad.h"

namespace engine {
namespace {

// Small enough to redraw in full for each comparison, and shared by both renderers, whose images
// must have the same size.
constexpr int kWidth = 120, kHeight = 90;
constexpr Color kClear{0.1f, 0.2f, 0.3f, 1};

// The same textures on every renderer, made in the same order so they share ids.
class Frames {
 public:
  Frames() {
    // A fixed seed gives the same textures on each run. Their sizes are 8x6, 13x9 and 18x12, and
    // about a third of the channels are arbitrary while the rest are 0 or 255, so clear, solid and
    // half-transparent texels all turn up.
    std::mt19937 random(3);
    for (int i = 0; i < 3; ++i) {
      Image image(8 + i * 5, 6 + i * 3);
      for (uint8_t& channel : image.pixels)
        channel = static_cast<uint8_t>(random() % 3 == 0 ? random() % 256 : 255 * (random() % 2));
      textures_.push_back(image);
      ids_.push_back(kept_.CreateTexture(image));
    }
  }

  TextureId texture(size_t i) const { return ids_[i]; }
  void UpdateTexture(size_t i, const Image& image) {
    // Both copies must change together: fresh renderers are filled from the stored images, while
    // the keeping renderer has the new pixels put under the old id.
    textures_[i] = image;
    kept_.UpdateTexture(ids_[i], image);
  }

  // Draws the quads (in this order) on the keeping renderer and, fresh, on a new one; true when
  // both images are the same.
  ::testing::AssertionResult DrawMatchesFullRedraw(const std::vector<DrawQuad>& quads,
                                                   Color clear = kClear) {
    DrawList list;
    for (size_t i = 0; i < quads.size(); ++i)
      list.Add(quads[i], {DrawOrder::Space::World, 0, 0, static_cast<int>(i)});
    list.Sort();
    // Has no earlier frame to build on, so it draws the whole picture.
    SoftwareRenderer fresh(kWidth, kHeight);
    for (const Image& image : textures_) fresh.CreateTexture(image);
    // The keeping renderer carries its image from call to call, so each result depends on the
    // frames drawn before it and the order of calls in a test matters.
    kept_.DrawFrame(list, clear);
    fresh.DrawFrame(list, clear);
    const Image& a = kept_.target();
    const Image& b = fresh.target();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (!(a.At(x, y) == b.At(x, y)))
          return ::testing::AssertionFailure() << "first difference at " << x << "," << y;
    return ::testing::AssertionSuccess();
  }

 private:
  SoftwareRenderer kept_{kWidth, kHeight};
  std::vector<Image> textures_;
  std::vector<TextureId> ids_;
};

// The 8x6 source fits even the smallest of the textures.
DrawQuad Tile(float x, float y, TextureId texture, Color tint = {1, 1, 1, 1}) {
  return Rect(x, y, 30, 24, texture, {0, 0, 8, 6}, tint);
}

TEST(PartialRedrawTest, EachKindOfChangeLeavesWhatAFullRedrawDraws) {
  Frames frames;
  const TextureId a = frames.texture(0), b = frames.texture(1);
  // The two overlap from (25, 20) to (40, 34), and the upper one is half transparent, so a change
  // in their order changes pixels.
  const DrawQuad under = Tile(10, 10, a), over = Tile(25, 20, b, {1, 1, 1, 0.5f});
  const DrawQuad panel = Rect(0, 60, 120, 30, kWhiteTexture, {0, 0, 1, 1}, {0, 0, 0, 0.6f});
  ASSERT_TRUE(frames.DrawMatchesFullRedraw({under, over, panel}));
  ASSERT_TRUE(frames.DrawMatchesFullRedraw({under, over, panel}));  // nothing changed

  DrawQuad moved = over;
  // Moves by fractions of a pixel, to (32.5, 23.25), so the edges no longer lie on pixel borders.
  // The quad still overlaps the lower one, which the swap below relies on.
  for (Vec2& corner : moved.corners) corner = corner + Vec2{7.5f, 3.25f};
  EXPECT_TRUE(frames.DrawMatchesFullRedraw({under, moved, panel})) << "a quad moved";
  EXPECT_TRUE(frames.DrawMatchesFullRedraw({moved, under, panel})) << "two overlapping swapped";
  EXPECT_TRUE(frames.DrawMatchesFullRedraw({moved, panel})) << "a quad went";
  DrawQuad tinted = under;
  tinted.tint = {0.5f, 1, 1, 1};
  EXPECT_TRUE(frames.DrawMatchesFullRedraw({tinted, moved, panel})) << "a quad came, tinted";
  // Two equal quads blend twice. Comparing frames by which quads occur, without counting them,
  // would miss both this change and the next.
  EXPECT_TRUE(frames.DrawMatchesFullRedraw({tinted, tinted, moved, panel})) << "a twin came";
  EXPECT_TRUE(frames.DrawMatchesFullRedraw({tinted, moved, panel})) << "the twin went";
  DrawQuad clipped = panel;
  // Keeps columns 20 to 69 of a panel 120 wide, so the background has to come back on both sides.
  clipped.clip = {true, {20, 0, 50, 90}};
  EXPECT_TRUE(frames.DrawMatchesFullRedraw({tinted, moved, clipped})) << "a clip came";
  EXPECT_TRUE(frames.DrawMatchesFullRedraw({tinted, moved, clipped}, {0.9f, 0.1f, 0.1f, 1}))
      << "the clear colour changed";

  // The same quads over a texture whose pixels changed under the same id.
  frames.UpdateTexture(0, Image(8, 6, {200, 30, 90, 255}));
  EXPECT_TRUE(frames.DrawMatchesFullRedraw({tinted, moved, clipped}, {0.9f, 0.1f, 0.1f, 1}))
      << "a texture's pixels changed";
}

TEST(PartialRedrawTest, RandomFrameSequencesMatchFullRedraws) {
  Frames frames;
  std::mt19937 random(11);
  // Builds a new distribution for each call, since the limits differ from call to call.
  const auto real = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  std::vector<DrawQuad> quads(25);
  for (int frame = 0; frame < 120; ++frame) {
    for (DrawQuad& q : quads) {
      // The first frame fills all 25 quads; later each has a one in six chance of changing, about
      // four per frame.
      if (frame > 0 && random() % 6 != 0) continue;  // most quads stay as they were
      const float x = real(-30, kWidth), y = real(-30, kHeight);
      // A negative width or height mirrors the quad, and positions from -30 let quads hang over
      // the frame's edge.
      const float w = real(-40, 60), h = real(-40, 60);
      if (random() % 3 == 0) {  // turned
        const float angle = real(0, 6.3f), c = std::cos(angle), s = std::sin(angle);
        // Corner 3 lies at a right angle to the edge from 0 to 1, and corner 2 completes the
        // rectangle. With angle 0 this gives the same corners as the upright case.
        q.corners[0] = {x, y};
        q.corners[1] = {x + w * c, y + w * s};
        q.corners[3] = {x - h * s, y + h * c};
        q.corners[2] = q.corners[1] + (q.corners[3] - q.corners[0]);
      } else {
        // Left and right edges fall on whole pixels while top and bottom stay fractional.
        q = Rect(std::round(x), y, std::round(w), h);
      }
      q.texture = random() % 5 == 0 ? kWhiteTexture : frames.texture(random() % 3);
      // May be empty, or reach as far as 16 x 11, past the edge of the two smaller textures.
      q.source = {static_cast<int>(random() % 6), static_cast<int>(random() % 4),
                  static_cast<int>(random() % 12), static_cast<int>(random() % 9)};
      q.tint =
          random() % 2 ? Color{1, 1, 1, 1} : Color{real(0, 1), real(0, 1), real(0, 1), real(0, 1)};
      q.clip = random() % 4 ? ClipRect{}
                            : ClipRect{true,
                                       {static_cast<int>(random() % kWidth) - 10,
                                        static_cast<int>(random() % kHeight) - 10, 70, 50}};
    }
    // Changes the drawing order without touching a quad's own values.
    if (random() % 10 == 0)
      std::swap(quads[random() % quads.size()], quads[random() % quads.size()]);
    // Stops at the first mismatch, because later frames would build on an image that is already
    // wrong.
    ASSERT_TRUE(frames.DrawMatchesFullRedraw(quads)) << "frame " << frame;
  }
}

}  // namespace
}  // namespace engine
