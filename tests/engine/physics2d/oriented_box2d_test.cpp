/*
 * Checks OrientedBox2D, a box built from a transform, a local offset and a size, for point
 * containment, overlap, bounds and degenerate input. Most cases are table rows built with Box()
 * and compared with an answer worked out by hand. An edge point counts as inside a box, but two
 * boxes that merely touch do not overlap.
 */
#include "engine/physics2d/oriented_box2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Defaults give an unit square centred on the position, reaching 0.5 each way; offset and size are
// local, so the transform scales and turns them too.
OrientedBox2D Box(Vec2 position, float degrees = 0, Vec2 scale = {1, 1}, Vec2 size = {1, 1},
                  Vec2 offset = {}) {
  return OrientedBox2D::FromLocal(
      Affine2D::Compose({position.x, position.y, 0}, degrees, {scale.x, scale.y, 1}), offset, size);
}

TEST(OrientedBox2DTest, ContainsFollowsRotationScaleAndOffset) {
  const float diagonal = std::sqrt(2.0f) / 2;  // corner distance of a unit square
  // Two rows worked out: a diamond holds points with |x| + |y| up to about 0.707, so (0.45, 0.45)
  // with a sum of 0.9 is outside. An offset of (2, 0) turned by 90 degrees puts the centre at (0,
  // 2).
  struct Case {
    const char* what;
    OrientedBox2D box;
    Vec2 point;
    bool inside;
  } cases[] = {
      {"centre", Box({0, 0}), {0, 0}, true},
      {"on the edge", Box({0, 0}), {0.5f, 0}, true},
      {"just outside", Box({0, 0}), {0.51f, 0}, false},
      {"square's corner region outside a diamond", Box({0, 0}, 45), {0.45f, 0.45f}, false},
      {"diamond's tip beyond the square", Box({0, 0}, 45), {diagonal - 0.01f, 0}, true},
      {"stretched along x", Box({0, 0}, 0, {3, 1}), {1.4f, 0}, true},
      {"stretched along x, not y", Box({0, 0}, 0, {3, 1}), {0, 1.4f}, false},
      {"stretched then turned", Box({0, 0}, 90, {3, 1}), {0, 1.4f}, true},
      {"mirrored by negative scale", Box({2, 0}, 0, {-1, 1}), {2.4f, 0}, true},
      {"offset moves with the object", Box({10, 0}, 0, {1, 1}, {1, 1}, {2, 0}), {12, 0}, true},
      {"offset turns with the object", Box({0, 0}, 90, {1, 1}, {1, 1}, {2, 0}), {0, 2}, true},
      {"offset scales with the object", Box({0, 0}, 0, {2, 2}, {1, 1}, {2, 0}), {4, 0}, true},
      {"size", Box({0, 0}, 0, {1, 1}, {4, 0.2f}), {1.9f, 0.09f}, true},
      {"zero scale holds nothing", Box({0, 0}, 0, {0, 0}), {0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.box.Contains(c.point), c.inside) << c.what;
}

TEST(OrientedBox2DTest, OverlapNeedsSharedAreaBeyondTouching) {
  // The rounding row needs a tolerance, as tiles of 0.7 placed at multiples of 0.7 may meet
  // inexactly, while a depth of 0.01 still counts. The diamond at x = 1.2 has its tip at about
  // 0.493, just inside the square's side at 0.5.
  struct Case {
    const char* what;
    OrientedBox2D a, b;
    bool overlap;
  } cases[] = {
      {"half a tile apart", Box({0, 0}), Box({0.5f, 0.5f}), true},
      {"edge to edge", Box({0, 0}), Box({1, 0}), false},
      {"edge to edge after rounding", Box({0.7f * 3, 0}, 0, {0.7f, 0.7f}),
       Box({0.7f * 4, 0}, 0, {0.7f, 0.7f}), false},
      {"corner to corner", Box({0, 0}), Box({1, 1}), false},
      {"slightly deeper than touching", Box({0, 0}), Box({0.99f, 0}), true},
      {"one inside the other", Box({0, 0}, 0, {4, 4}), Box({0.3f, 0.2f}), true},
      // The bounds of a diamond reach the square's corner; the diamond does not.
      {"diamond beside a square's corner", Box({0, 0}), Box({1.1f, 1.1f}, 45), false},
      {"diamond's tip into a square's side", Box({0, 0}), Box({1.2f, 0}, 45), true},
      {"turned and stretched across", Box({0, 0}), Box({0, 2}, 90, {5, 0.2f}), true},
      {"zero-scale box at the centre", Box({0, 0}), Box({0, 0}, 0, {0, 0}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.Overlaps(c.b), c.overlap) << c.what;
    // The answer must not depend on which box is asked.
    EXPECT_EQ(c.b.Overlaps(c.a), c.overlap) << c.what << " (swapped)";
  }
}

TEST(OrientedBox2DTest, ShearedBoxUnderRotatedParentIsExact) {
  // A child turned 45 degrees under a parent stretched along x is a parallelogram, not a
  // rectangle: its corners are the mapped corners of the local square.
  const Affine2D parent = Affine2D::Compose({}, 0, {2, 1, 1});
  const Affine2D child = Affine2D::Compose({}, 45, Vec3::One());
  const OrientedBox2D box = OrientedBox2D::FromLocal(parent * child, {}, {1, 1});
  // The child turns (0.5, 0.5) to about (0, 0.707), and the parent's stretch along x leaves that
  // in place. Scaling the point by 0.99 and 1.01 tests just inside and just outside this corner.
  const Vec3 corner = (parent * child).Apply({0.5f, 0.5f, 0});
  EXPECT_TRUE(box.Contains(Vec2{corner.x, corner.y} * 0.99f));
  EXPECT_FALSE(box.Contains(Vec2{corner.x, corner.y} * 1.01f));
  const Aabb2D bounds = box.Bounds();
  // The other tip, at about 0.707 along x, is doubled by the parent to 1.414.
  EXPECT_NEAR(bounds.max.x, 2 * std::sqrt(2.0f) / 2, 1e-5);
  EXPECT_NEAR(bounds.max.y, std::sqrt(2.0f) / 2, 1e-5);
}

TEST(OrientedBox2DTest, NonFiniteBoxesAreDegenerate) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Infinity or NaN in either position or scale makes the box degenerate, and a NaN box overlaps
  // nothing here; the ordinary box at the end shows that the check does not reject everything.
  EXPECT_TRUE(Box({inf, 0}).IsDegenerate());
  EXPECT_TRUE(Box({0, 0}, 0, {nan, 1}).IsDegenerate());
  EXPECT_FALSE(Box({0, 0}).Overlaps(Box({nan, 0})));
  EXPECT_FALSE(Box({0, 0}).IsDegenerate());
}

}  // namespace
}  // namespace engine
