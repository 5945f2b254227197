/*
 * Holds EventInfoText to the exact text the JSON library would produce. Each case feeds the same
 * members to EventInfoText and to LibraryText, a slow reference that builds, writes, parses and
 * writes again. The cases mix plain members with ones that need escaping or byte replacement,
 * since both kinds must give the same bytes. Separate tests cover the answers of Add and Has, and
 * adding a member to finished JSON text.
 */
#include "sdk/analytics/event_info_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace VOQ::testing {
namespace {

using Members = std::vector<std::pair<std::string, std::string>>;

// Indent -1 keeps the text on one line and false leaves UTF-8 unescaped. The replace handler turns
// invalid bytes into U+FFFD, where the default handler would throw.
std::string Dump(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The info as the JSON library writes it: the members into an object (a repeated key skipped),
// written out, read back, the strategy member added when missing, and written again.
std::string LibraryText(const Members& members, const std::string& key, const std::string& value) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [k, v] : members)
    if (!object.contains(k)) object[k] = v;
  // Parsing again matters for keys that become equal only once written. "\xff" and "\xfe" are two
  // members at first, both are written as U+FFFD, and the parse merges them into one holding the
  // later value "2".
  nlohmann::ordered_json again = nlohmann::ordered_json::parse(Dump(object));
  // A strategy member among the event's own members wins over the one passed in.
  if (!again.contains(key)) again[key] = value;
  return Dump(again);
}

TEST(EventInfoTextTest, WritesWhatTheJsonLibraryWrites) {
  struct Case {
    const char* label;
    Members members;
    std::string strategy = "0";
  };
  const std::vector<Case> cases = {
      {"no members", {}},
      {"plain members", {{"level", "38"}, {"cash", "0.25"}}},
      {"repeated key", {{"a", "1"}, {"b", "2"}, {"a", "3"}}},
      {"a value that reads like a key", {{"a", "b"}, {"b", "1"}}},
      {"own strategy member kept", {{"strategy_id", "own"}, {"z", "1"}}},
      {"empty key and value", {{"", ""}, {"k", ""}}},
      {"quotes and backslashes", {{"q\"", "a\\b"}, {"plain", "x"}}},
      {"control characters", {{"tab", "a\tb\x01\x1f"}, {"nl", "\n\r\b\f"}}},
      {"delete character", {{"del", "\x7f"}}},
      {"UTF-8 text", {{"name", "caf\xc3\xa9 \xe2\x82\xac"}}},
      {"invalid UTF-8", {{"bad", "a\xff\xfe z"}, {"cut", "\xe2\x82"}}},
      {"keys alike once replaced", {{"\xff", "1"}, {"\xfe", "2"}, {"k", "3"}}},
      {"strategy id not plain", {{"a", "1"}}, "s\"1\xff"},
      {"plain member after one that is not", {{"q", "\"x\""}, {"a", "1"}, {"q", "again"}}},
  };
  for (const Case& c : cases) {
    // Finish is called on an rvalue and uses the builder up, so each case needs its own.
    EventInfoText text;
    for (const auto& [key, value] : c.members) text.Add(key, value);
    EXPECT_EQ(std::move(text).Finish("strategy_id", c.strategy),
              LibraryText(c.members, "strategy_id", c.strategy))
        << c.label;
  }
}

TEST(EventInfoTextTest, AddAnswersWhetherTheKeyWasNew) {
  EventInfoText text;
  EXPECT_TRUE(text.Add("a", "1"));
  // The value "a" equals an earlier key, so a search of the raw text that ignored positions could
  // mistake one for the other.
  EXPECT_TRUE(text.Add("b", "a"));
  EXPECT_FALSE(text.Add("a", "2"));
  EXPECT_TRUE(text.Has("b"));
  EXPECT_FALSE(text.Has("1")) << "a value is no key";
  // The quote needs escaping, so this key cannot be copied as it is. Keys added before it must
  // still count as duplicates afterwards.
  EXPECT_TRUE(text.Add("q\"", "x"));
  EXPECT_FALSE(text.Add("a", "3")) << "still known once the library holds the members";
  EXPECT_FALSE(text.Add("q\"", "y"));
}

TEST(EventInfoTextTest, WithMemberAddsToObjectsOnly) {
  struct Case {
    const char* json;
    // Empty when the text is not valid JSON or its top level is not an object. Otherwise the
    // object comes back in compact form, with a member already named "s" left as it was.
    std::optional<std::string> result;
  };
  const std::vector<Case> cases = {
      {R"({ "a" : "1" })", R"({"a":"1","s":"v"})"},
      {R"({"s":"own","a":2})", R"({"s":"own","a":2})"},
      {"[1]", std::nullopt},
      {"\"text\"", std::nullopt},
      {"{broken", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EventInfoText::WithMember(c.json, "s", "v"), c.result) << c.json;
}

}  // namespace
}  // namespace VOQ::testing
