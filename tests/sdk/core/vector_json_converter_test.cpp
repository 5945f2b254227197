/*
 * Checks how vectors turn into JSON objects and back, with and without a limit on decimals. Small
 * structs declared here stand beside the engine's vectors, which shows that the converter works
 * from the members x to w and their number type.
 */
#include "sdk/core/vector_json_converter.h"

#include <gtest/gtest.h>

#include "engine/math/vec.h"

namespace VOQ {
namespace {

struct Int2 {
  int x = 0, y = 0;
};
struct Int3 {
  int x = 0, y = 0, z = 0;
  friend bool operator==(Int3, Int3) = default;
};
struct Float4 {
  float x = 0, y = 0, z = 0, w = 0;
  friend bool operator==(Float4, Float4) = default;
};

TEST(VectorJsonConverterTest, WritesComponentsByDimensionAndType) {
  const VectorJsonConverter plain;
  EXPECT_FALSE(plain.truncates());
  // The float must print as 0.1; widened to double first, it would show the extra digits of 0.1f.
  // Whole floats keep their .0.
  EXPECT_EQ(plain.Write(engine::Vec2{0.1f, 2}).dump(), R"({"x":0.1,"y":2.0})");
  EXPECT_EQ(plain.Write(Int2{-3, 4}).dump(), R"({"x":-3,"y":4})");
  EXPECT_EQ(plain.Write(Int3{1, 2, 3}).dump(), R"({"x":1,"y":2,"z":3})");
  const nlohmann::json four = plain.Write(Float4{1, 2, 3, 4});
  EXPECT_EQ(four, (nlohmann::json{{"x", 1.0}, {"y", 2.0}, {"z", 3.0}, {"w", 4.0}}));
}

TEST(VectorJsonConverterTest, DecimalCountCutsTowardMinusInfinity) {
  const VectorJsonConverter cut(2);
  EXPECT_TRUE(cut.truncates());
  EXPECT_EQ(cut.decimals(), 2);
  // Cutting rounds down, so -1.231 becomes -1.24, while 1.239 becomes 1.23.
  const nlohmann::json j = cut.Write(engine::Vec3{1.239f, -1.231f, 7});
  EXPECT_DOUBLE_EQ(j["x"].get<double>(), 1.23);
  EXPECT_DOUBLE_EQ(j["y"].get<double>(), -1.24);
  EXPECT_DOUBLE_EQ(j["z"].get<double>(), 7.0);
  EXPECT_EQ(cut.Write(Int2{5, 6}).dump(), R"({"x":5,"y":6})");
}

TEST(VectorJsonConverterTest, ReadsBackAndRejectsNonObjects) {
  const VectorJsonConverter converter;
  EXPECT_EQ(converter.Read<Float4>(converter.Write(Float4{1, -2, 3.5f, 4})),
            (Float4{1, -2, 3.5f, 4}));
  // Member order does not matter, and the missing y stays 0.
  EXPECT_EQ(converter.Read<Int3>(nlohmann::json::parse(R"({"z":9,"x":1})")), (Int3{1, 0, 9}));
  // Plain json::get also works for Vec3, without a converter object.
  EXPECT_EQ(nlohmann::json::parse(R"({"x":1,"y":2,"z":3})").get<engine::Vec3>(),
            (engine::Vec3{1, 2, 3}));
  // An array is refused even though it has the right number of components.
  EXPECT_THROW(converter.Read<engine::Vec2>(nlohmann::json::array({1, 2})),
               nlohmann::json::type_error);
  EXPECT_THROW(converter.Read<engine::Vec2>(nlohmann::json::parse(R"({"x":"one"})")),
               nlohmann::json::type_error);
}

}  // namespace
}  // namespace VOQ
