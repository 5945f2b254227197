#pragma once

#include <functional>
#include <string_view>

#include "engine/render/image.h"

namespace sprites {

using engine::Image;
using engine::Rgba8;

// Whether a point (pixel units, y down) is inside a shape.
using Shape = std::function<bool(float x, float y)>;
// The colour of a shape at a point, for gradients.
using Fill = std::function<Rgba8(float x, float y)>;

// Paints a shape over the image with 4x4 supersampled edges, "over" blending.
void Paint(Image& image, const Shape& shape, const Fill& fill);
void Paint(Image& image, const Shape& shape, Rgba8 colour);

Shape RoundedRect(float x, float y, float w, float h, float radius);
Shape Circle(float cx, float cy, float r);
Shape Ring(float cx, float cy, float outer, float inner);
// A thick segment with round ends.
Shape Segment(float x0, float y0, float x1, float y1, float halfWidth);
Shape Triangle(float x0, float y0, float x1, float y1, float x2, float y2);
// Part of a ring between two angles (degrees, 0 = right, counter-clockwise with y down).
Shape Arc(float cx, float cy, float radius, float halfWidth, float fromDeg, float toDeg);
// A cog wheel with `teeth` teeth.
Shape Gear(float cx, float cy, float outer, float inner, float hole, int teeth);
Shape Union(Shape a, Shape b);
Shape Minus(Shape a, Shape b);

// A vertical gradient between two colours over [y0, y1].
Fill VerticalGradient(float y0, float y1, Rgba8 top, Rgba8 bottom);
Rgba8 Mix(Rgba8 a, Rgba8 b, float t);
Rgba8 Shade(Rgba8 c, float factor);  // factor < 1 darker, > 1 lighter
Rgba8 FromHsv(float hueDegrees, float saturation, float value);

// Text in DejaVu Sans Bold centred on (cx, cy), `size` pixels tall.
void Text(Image& image, std::string_view text, float cx, float cy, float size, Rgba8 colour);

}  // namespace sprites
