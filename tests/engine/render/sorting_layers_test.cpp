/*
 * Checks how SortingLayers turns a JSON list of names into draw positions, and that it falls back
 * to the single layer "Default" when the document or file is unusable. Find reports an unknown
 * name as -1, while DrawIndex gives it the position of "Default".
 */
#include "engine/render/sorting_layers.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace engine {
namespace {

TEST(SortingLayersTest, ReadsTheOrderFromJson) {
  std::string error;
  const SortingLayers layers =
      SortingLayers::FromJson(R"({"layers": ["Back", "Default", "Crates", "Guide"]})", &error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_EQ(layers.Find("Back"), 0);
  EXPECT_EQ(layers.Find("Guide"), 3);
  EXPECT_EQ(layers.Find("guide"), -1);     // names are exact
  EXPECT_EQ(layers.DrawIndex("nope"), 1);  // unknown: where "Default" is
}

TEST(SortingLayersTest, BadDocumentsFallBackToDefaultOnly) {
  const char* bad[] = {
      "",
      "[\"Default\"]",
      R"({"layers": []})",
      R"({"layers": "Default"})",
      R"({"layers": ["Default", 3]})",
      R"({"layers": ["Default", "Crates", "Crates"]})",
      R"({"layers": ["Crates", "Guide"]})",
      R"({"layers": ["Default"])",
  };
  for (const char* text : bad) {
    // Declared inside the loop so that a message from an earlier row cannot satisfy the check for
    // this one.
    std::string error;
    const SortingLayers layers = SortingLayers::FromJson(text, &error);
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(layers.names(), std::vector<std::string>{"Default"}) << text;
  }
}

TEST(SortingLayersTest, MissingFileLogsAndKeepsDefault) {
  ScopedLogCapture log;
  const SortingLayers layers = SortingLayers::LoadFile("/nonexistent/sorting_layers.json");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/sorting_layers.json"));
  // "Crates" is unknown here, so it takes the place of "Default", which is 0 as the sole layer.
  EXPECT_EQ(layers.DrawIndex("Crates"), 0);
}

}  // namespace
}  // namespace engine
