/*
 * Draws antialiased shapes and text into an RGBA image by testing points rather than tracing
 * outlines. The shape builders return closures that answer whether a point is inside, and these
 * can be combined before anything is drawn. Paint queries such a closure at sub-pixel points,
 * turns the hits into coverage and passes it to Blend, which writes the pixel. Text ends in the
 * same Blend, with glyph alpha as coverage. Later calls draw over earlier ones, so call order sets
 * the stacking.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

#include "engine/render/software_renderer.h"
#include "engine/render/text_layout.h"
#include "engine/render/ttf_font.h"

namespace sprites {
namespace {

constexpr float kPi = 3.14159265358979f;

// Straight-alpha "over" of one colour with coverage onto a pixel.
void Blend(Image& image, int x, int y, Rgba8 src, float coverage) {
  const Rgba8 dst = image.At(x, y);
  const float sa = src.a / 255.0f * coverage, da = dst.a / 255.0f;
  const float outA = sa + da * (1 - sa);
  // Both source and destination are fully transparent here; leaving early avoids dividing by zero
  // in channel.
  if (outA <= 0) return;
  auto channel = [&](uint8_t s, uint8_t d) {
    // Colours are weighted by alpha, then divided by outA to return to straight alpha.
    // Half-covered opaque red on a clear pixel stays 255 red with alpha 128, not a darkened red.
    return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / outA));
  };
  image.Set(x, y,
            {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b),
             static_cast<uint8_t>(std::lround(outA * 255))});
}

float Cross(float ax, float ay, float bx, float by) {
  return ax * by - ay * bx;
}

}  // namespace

void Paint(Image& image, const Shape& shape, const Fill& fill) {
  constexpr int kSamples = 4;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          inside += shape(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
      // The fill is evaluated once, at the pixel centre, even if that centre lies outside the
      // shape. 4 hits of 16 give coverage 0.25.
      if (inside)
        Blend(image, x, y, fill(x + 0.5f, y + 0.5f),
              static_cast<float>(inside) / (kSamples * kSamples));
    }
}

void Paint(Image& image, const Shape& shape, Rgba8 colour) {
  Paint(image, shape, [colour](float, float) { return colour; });
}

Shape RoundedRect(float x, float y, float w, float h, float radius) {
  return [=](float px, float py) {
    // Clamping finds the nearest point of the rectangle shrunk by radius, so only corner regions
    // get both dx and dy non-zero. radius must not exceed half of w or h, since std::clamp needs
    // ordered bounds.
    const float cx = std::clamp(px, x + radius, x + w - radius);
    const float cy = std::clamp(py, y + radius, y + h - radius);
    const float dx = px - cx, dy = py - cy;
    return px >= x && px <= x + w && py >= y && py <= y + h && dx * dx + dy * dy <= radius * radius;
  };
}

Shape Circle(float cx, float cy, float r) {
  return [=](float px, float py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; };
}

Shape Ring(float cx, float cy, float outer, float inner) {
  return Minus(Circle(cx, cy, outer), Circle(cx, cy, inner));
}

Shape Segment(float x0, float y0, float x1, float y1, float halfWidth) {
  return [=](float px, float py) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    // t is the nearest position along the segment; clamping it produces the round ends. With equal
    // endpoints t is 0 and the shape becomes a disc.
    const float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f) : 0;
    const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
    return ex * ex + ey * ey <= halfWidth * halfWidth;
  };
}

Shape Triangle(float x0, float y0, float x1, float y1, float x2, float y2) {
  return [=](float px, float py) {
    const float a = Cross(x1 - x0, y1 - y0, px - x0, py - y0);
    const float b = Cross(x2 - x1, y2 - y1, px - x1, py - y1);
    const float c = Cross(x0 - x2, y0 - y2, px - x2, py - y2);
    // Accepting all-positive or all-negative signs makes the vertex order irrelevant; points on an
    // edge count as inside.
    return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
  };
}

Shape Arc(float cx, float cy, float radius, float halfWidth, float fromDeg, float toDeg) {
  return [=](float px, float py) {
    // dy is flipped so that angles grow counter-clockwise on screen.
    const float dx = px - cx, dy = cy - py;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (std::fabs(d - radius) > halfWidth) return false;
    float angle = std::atan2(dy, dx) * 180 / kPi;
    while (angle < fromDeg) angle += 360;
    // atan2 yields -180 to 180, and the loop only raises it, so fromDeg should be at least -180.
    // For an arc from 300 to 420, a point at 30 becomes 390 and is inside.
    return angle <= toDeg;
  };
}

Shape Gear(float cx, float cy, float outer, float inner, float hole, int teeth) {
  return [=](float px, float py) {
    const float dx = px - cx, dy = py - cy;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < hole) return false;
    const float angle = std::atan2(dy, dx);
    // Adding teeth keeps the fmod input positive for negative angles, and 0.25 centres a tooth on
    // angle 0. With 8 teeth, that one spans -11.25 to 11.25 degrees.
    const float phase = std::fmod(angle / (2 * kPi) * teeth + teeth + 0.25f, 1.0f);
    return d <= (phase < 0.5f ? outer : inner);
  };
}

Shape Union(Shape a, Shape b) {
  // The closure holds its own copies of a and b, so temporaries may be passed in.
  return [=](float x, float y) { return a(x, y) || b(x, y); };
}

Shape Minus(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) && !b(x, y); };
}

Rgba8 Mix(Rgba8 a, Rgba8 b, float t) {
  // q - p is computed as int and may be negative: 200 to 100 at t 0.25 gives 175. Keep t within 0
  // to 1 so the result fits a byte.
  auto m = [t](uint8_t p, uint8_t q) { return static_cast<uint8_t>(std::lround(p + (q - p) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba8 Shade(Rgba8 c, float factor) {
  auto s = [factor](uint8_t v) {
    // Above 1 the factor moves the channel towards white: 100 at 1.5 becomes 178, and at 2 it
    // reaches 255.
    const float out = factor <= 1 ? v * factor : v + (255 - v) * (factor - 1);
    return static_cast<uint8_t>(std::clamp(std::lround(out), 0L, 255L));
  };
  return {s(c.r), s(c.g), s(c.b), c.a};
}

Fill VerticalGradient(float y0, float y1, Rgba8 top, Rgba8 bottom) {
  return [=](float, float y) {
    // y0 and y1 must differ, because their distance is the divisor.
    return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f));
  };
}

Rgba8 FromHsv(float hue, float s, float v) {
  const float h = std::fmod(hue, 360.0f) / 60.0f;
  // Hue 90 with s and v at 1 gives h 1.5, c 1, x 0.5 and m 0, so case 1 yields (128, 255, 0).
  // Expects a non-negative hue and s and v within 0 to 1.
  const float c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  auto byte = [m](float f) { return static_cast<uint8_t>(std::lround((f + m) * 255)); };
  return {byte(r), byte(g), byte(b), 255};
}

void Text(Image& image, std::string_view text, float cx, float cy, float size, Rgba8 colour) {
  // Drawn white on a clear target by the engine's own renderer, then laid over the image as
  // coverage in the wanted colour.
  engine::SoftwareRenderer renderer(image.width, image.height);
  engine::TtfFont font(renderer, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  engine::TextLayout layout;
  engine::TextBox box;
  box.width = static_cast<float>(image.width) * 4;
  box.x = cx - box.width / 2;
  box.height = size * 2;
  box.y = cy - box.height / 2;
  box.fontSize = size;
  box.align = engine::TextAlign::Center;
  box.verticalAlign = engine::TextVerticalAlign::Middle;
  box.wrap = false;
  layout.Layout(text, box, font);
  engine::DrawList list;
  layout.Submit(list, {});
  list.Sort();
  renderer.DrawFrame(list, {0, 0, 0, 0});
  // Centre the ink itself (the line box leaves room for descenders and accents).
  const Image& ink = renderer.target();
  // The extremes start inverted, so the first inked pixel sets all four.
  int left = ink.width, right = -1, top = ink.height, bottom = -1;
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x)
      if (ink.At(x, y).a) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // No pixel was inked, as with blank text, so there are no bounds to centre.
  if (right < 0) return;
  // The + 1 measures to the far edge of the last pixel: ink from 10 to 19 has centre 15, so cx 20
  // gives a shift of 5. Whole-pixel shifts keep the rendered edges unresampled.
  const int dx = static_cast<int>(std::lround(cx - (left + right + 1) / 2.0f));
  const int dy = static_cast<int>(std::lround(cy - (top + bottom + 1) / 2.0f));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const int sx = x - dx, sy = y - dy;
      if (sx < 0 || sy < 0 || sx >= ink.width || sy >= ink.height) continue;
      const uint8_t a = ink.At(sx, sy).a;
      if (a) Blend(image, x, y, colour, a / 255.0f);
    }
}

}  // namespace sprites
