/*
 * Parses animator graphs from JSON text and checks either the graph that comes back or the wording
 * of the error, then loads stock animations by address and plays one in a stepped world. Malformed
 * texts run as a parameter table, where each row pairs a document with a piece of the error it
 * must produce. The last test goes through ComponentRegistry instead, whose Create returns an
 * empty string on success and the error text otherwise. The kValid document serves both the parser
 * test and the component test that passes a graph inline.
 */
#include "engine/animation/animation_json.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"

namespace engine {
namespace {

// The first scale key has two numbers and the second has three, so both accepted forms are parsed.
// The only transition leads back to its own state, which lets its target resolve with a single
// state in the document.
constexpr const char* kValid = R"({
  "clips": [{"name": "open", "length": 0.5, "loop": true,
             "tracks": [{"path": "Panel", "property": "scale",
                         "keys": [{"time": 0, "value": [0.8, 0.8]},
                                  {"time": 0.5, "value": [1, 1, 1], "ease": "OutBack"}]}],
             "events": [{"time": 0.25, "name": "Half"}]}],
  "states": [{"name": "Open", "clip": "open", "transitions": [{"trigger": "close", "to": "Open"}]}],
  "defaultState": "Open"
})";

TEST(AnimationJson, ReadsClipsStatesAndTransitions) {
  const AnimatorGraphResult result = ParseAnimatorGraphText(kValid, "popup.json");
  // Must stop the test on failure: a failed parse leaves result.graph null, and the lines below
  // dereference it.
  ASSERT_TRUE(result.ok()) << result.error;
  const AnimationClip& clip = result.graph->clips.at(0);
  EXPECT_TRUE(clip.loop);
  EXPECT_FLOAT_EQ(clip.length, 0.5f);
  // Guards the unchecked tracks[0] accesses that follow; the at() calls throw on a bad index,
  // which GoogleTest reports as a failure.
  ASSERT_EQ(clip.tracks.size(), 1u);
  EXPECT_EQ(clip.tracks[0].path, "Panel");
  EXPECT_EQ(clip.tracks[0].property, AnimatedProperty::LocalScale);
  EXPECT_FLOAT_EQ(clip.tracks[0].keys[0].value.z, 1);  // [x, y] scale keeps z at 1
  EXPECT_EQ(clip.tracks[0].keys[1].ease, Ease::OutBack);
  EXPECT_EQ(clip.events.at(0).name, "Half");
  // The document has no list of triggers. The name is gathered from the transition that uses it,
  // so a trigger exists only if some transition names it.
  EXPECT_EQ(result.graph->TriggerNames(), std::vector<std::string>{"close"});
}

// Both pointers refer to string literals, which live for the whole run, so the rows can be copied
// into the parameter list freely.
struct BadCase {
  const char* text;
  const char* expected;  // part of the error after the file's name
};

class AnimationJsonErrors : public ::testing::TestWithParam<BadCase> {};

// The file name must appear exactly as it was passed in, folder included, and the graph must be
// null rather than partly filled. The second search looks for the row's text anywhere in the
// message, so a row need not spell out the whole error.
TEST_P(AnimationJsonErrors, NameTheFileAndThePlace) {
  const AnimatorGraphResult result = ParseAnimatorGraphText(GetParam().text, "dir/bad.json");
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.graph, nullptr);
  EXPECT_NE(result.error.find("animations \"dir/bad.json\": "), std::string::npos) << result.error;
  EXPECT_NE(result.error.find(GetParam().expected), std::string::npos) << result.error;
}

// Wraps a fragment into an otherwise valid document by joining adjacent string literals. The body
// must be a string literal that starts with a comma, because it is spliced in right after
// "length": 1. That length of 1 is what puts a key at time 2 or an event at time 1.5 out of range.
#define CLIP(body)                               \
  R"({"clips": [{"name": "c", "length": 1)" body \
  R"(}], "states": [{"name": "S", "clip": "c"}], "defaultState": "S"})"

// Some texts hold more than one fault, so they also pin which one is named. In the row with length
// -1, the default state "S" does not exist either, yet the length must be reported; the same holds
// for the unknown key "extra". The times 0.5 and 0.1 both lie within the clip, so only their order
// is wrong there.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationJsonErrors,
    ::testing::Values(
        BadCase{"{\"clips\": [", "line 1"},
        BadCase{R"({"clips": [], "states": []})", "needs \"defaultState\""},
        BadCase{R"({"clips": [], "states": [], "defaultState": "S", "extra": 1})",
                "unknown key \"extra\""},
        BadCase{CLIP(R"(, "tracks": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}])"),
                "clip \"c\": track 0: unknown property \"colour\""},
        BadCase{CLIP(R"(, "tracks": [{"property": "alpha", "keys": [{"time": 2, "value": 1}]}])"),
                "clip \"c\": track 0: key 0: \"time\" must lie within"},
        BadCase{
            CLIP(
                R"(, "tracks": [{"property": "alpha", "keys": [{"time": 0.5, "value": 1}, {"time": 0.1, "value": 0}]}])"),
            "key 1: keys must be in time order"},
        BadCase{
            CLIP(R"(, "tracks": [{"property": "position", "keys": [{"time": 0, "value": [1]}]}])"),
            "\"value\" must be [x, y] or [x, y, z]"},
        BadCase{CLIP(R"(, "tracks": [{"property": "active", "keys": [{"time": 0, "value": 1}]}])"),
                "\"value\" must be true or false"},
        BadCase{
            CLIP(
                R"(, "tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 1, "ease": "Bouncy"}]}])"),
            "unknown ease \"Bouncy\""},
        BadCase{CLIP(R"(, "events": [{"time": 1.5, "name": "E"}])"), "clip \"c\": event 0:"},
        BadCase{R"({"clips": [{"name": "c", "length": -1}], "states": [], "defaultState": "S"})",
                "\"length\" must not be negative"},
        BadCase{
            R"({"clips": [{"name": "c", "length": 1}], "states": [{"name": "S", "clip": "d"}], "defaultState": "S"})",
            "state \"S\" plays unknown clip \"d\""},
        BadCase{
            R"({"clips": [{"name": "c", "length": 1}], "states": [{"name": "S", "clip": "c", "transitions": [{"trigger": "t", "to": "T"}]}], "defaultState": "S"})",
            "goes to unknown state \"T\""},
        BadCase{
            R"({"clips": [{"name": "c", "length": 1}], "states": [{"name": "S", "clip": "c"}], "defaultState": "X"})",
            "default state \"X\""}));

#undef CLIP

// The loop uses EXPECT rather than ASSERT, so one broken animation does not hide the state of the
// others.
TEST(AnimationJson, StockAnimationsLoadAndPlayTheirEvents) {
  const ContentLocator locator;
  for (const char* address : {"PopupAnimations", "ToastAnimations", "TransitionCoverAnimations"}) {
    const AnimatorGraphResult result = LoadAnimatorGraph(locator, address);
    EXPECT_TRUE(result.ok()) << address << ": " << result.error;
  }

  // The transition cover: the half-way event, then the end event, once each.
  World world;
  SteppedFrames frames(world);
  GameObject& view = world.CreateObject("VOQCutScenesView");
  world.CreateObject("Image_Cover", &view);
  auto& animator = view.AddComponent<Animator>();
  animator.SetGraph(LoadAnimatorGraph(locator, "TransitionCoverAnimations").graph);
  // Both listeners append to one list, so a single comparison covers the order of the two events
  // as well as their number.
  std::vector<std::string> calls;
  animator.AddEventListener("BackGroundChange", [&] { calls.push_back("BackGroundChange"); });
  animator.AddEventListener("ShowEnd", [&] { calls.push_back("ShowEnd"); });
  frames.Run(2.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"BackGroundChange", "ShowEnd"}));
}

// No log or graph is checked here, only that the returned error lets a reader find the address
// that failed.
TEST(AnimationJson, MissingAddressNamesIt) {
  const AnimatorGraphResult result = LoadAnimatorGraph(ContentLocator(), "NoSuchAnimations");
  EXPECT_NE(result.error.find("NoSuchAnimations"), std::string::npos) << result.error;
}

TEST(AnimatorComponent, ObjectTreesCarryAnimationsByAddressOrInline) {
  ComponentRegistry registry;
  // Has to come before the Create calls below, since the registry finds a component type by its
  // registered name.
  Animator::Register(registry, ContentLocator());
  World world;
  GameObject& popup = world.CreateObject("Popup");
  EXPECT_EQ(
      registry.Create("Animator", popup, {{"graph", "PopupAnimations"}, {"unscaledTime", true}}),
      "");
  const auto* animator = popup.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->unscaledTime());
  // No frame has been stepped yet: an animator enters its default state as soon as it is given its
  // graph.
  EXPECT_EQ(animator->currentStateName(), "Open");

  GameObject& other = world.CreateObject("Other");
  // "animations" takes the graph itself as a JSON object, where "graph" above takes an address.
  // The text is therefore parsed into JSON first instead of being passed as a string.
  EXPECT_EQ(registry.Create("Animator", other, {{"animations", nlohmann::json::parse(kValid)}}),
            "");
  EXPECT_EQ(other.GetComponent<Animator>()->currentStateName(), "Open");

  GameObject& bad = world.CreateObject("Bad");
  // The address error from the loader must reach the caller of Create, so a bad object tree can be
  // traced to the animation it asked for.
  const std::string error = registry.Create("Animator", bad, {{"graph", "NoSuchAnimations"}});
  EXPECT_NE(error.find("NoSuchAnimations"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
