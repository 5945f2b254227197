#include "engine/assets/json_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(JsonText, MalformedTextSaysWhere) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"", "line 1, column 1"},
      {"{\"a\": 1,}", "line 1, column 9"},
      {"{\n  \"a\": [1, 2\n}", "line 3, column 1"},
      {"[1,\n 2,\n oops]", "line 3, column 2"},
      {"[1e999]", "malformed JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(ParseJsonText(c.text, error).is_null()) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(JsonText, WellFormedTextParsesAndClearsTheError) {
  std::string error = "stale";
  EXPECT_EQ(ParseJsonText(R"({"a": [1, 2]})", error)["a"][1], 2);
  EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace engine
