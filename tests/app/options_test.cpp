/*
 * Command lines go through `ParseOptions`, and the resulting options, defaults or error text are
 * compared with what each line should give. The usage text is searched for option names, and
 * `RunLimit` is asked directly whether given frame and second counts end a run. The tests share
 * only the `Parse` helper and need no order.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// Lets a test write its arguments as a braced list. The vector lives only for this call, but the
// views in it point at string literals, which last for the whole program.
ParsedOptions Parse(std::vector<std::string_view> args) {
  return ParseOptions(args);
}

TEST(OptionsTest, ReadsEveryOption) {
  const ParsedOptions parsed =
      Parse({"--headless", "--frames", "30", "--seconds", "1.5", "--screenshots", "out/shots",
             "--tap", "360,640@0.5", "--tap", "10.5,20@0"});
  // Stops the test here on failure, with the parser's message, since the checks below mean nothing
  // without parsed options.
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const Options& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.limit.frames, 30);
  // Exact comparison is sound because 1.5, like 0.5 and 10.5 below, has an exact binary form.
  EXPECT_EQ(o.limit.seconds, 1.5);
  EXPECT_EQ(o.screenshots, std::filesystem::path("out/shots"));
  // The size is asserted before indexing, so a missing tap ends the test instead of reading past
  // the end. Taps keep their command-line order, not time order: the one at 0.5 s stays ahead of
  // the one at 0 s.
  ASSERT_EQ(o.taps.size(), 2u);
  EXPECT_EQ(o.taps[0].position, (engine::Vec2{360, 640}));
  EXPECT_EQ(o.taps[0].seconds, 0.5);
  EXPECT_EQ(o.taps[1].position, (engine::Vec2{10.5f, 20}));
  EXPECT_EQ(o.taps[1].seconds, 0);
}

TEST(OptionsTest, ReadsTheScriptedPlayerAndDataOptions) {
  const ParsedOptions parsed =
      Parse({"--autoplay", "--play-badly", "--levels", "3", "--data", "run/data", "--verbose"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_TRUE(parsed.options.verbose);
  EXPECT_TRUE(parsed.options.autoplay);
  EXPECT_TRUE(parsed.options.playBadly);
  EXPECT_EQ(parsed.options.levels, 3);
  EXPECT_EQ(parsed.options.dataDirectory, std::filesystem::path("run/data"));
  // Alone, the scripted player plays well for one level in the default data folder.
  const ParsedOptions plain = Parse({"--autoplay"});
  EXPECT_FALSE(plain.options.playBadly);
  EXPECT_EQ(plain.options.levels, 1);
  EXPECT_TRUE(plain.options.dataDirectory.empty());
  EXPECT_FALSE(plain.options.verbose);
}

TEST(OptionsTest, NoArgumentsMeanAnUnboundedWindowRun) {
  const ParsedOptions parsed = Parse({});
  ASSERT_TRUE(parsed.ok());
  EXPECT_FALSE(parsed.options.headless);
  // With neither a frame nor a second count given, nothing but the run itself ends it.
  EXPECT_FALSE(parsed.options.limit.bounded());
  EXPECT_TRUE(parsed.options.screenshots.empty());
  EXPECT_TRUE(parsed.options.taps.empty());
}

TEST(OptionsTest, RefusesBadCommandLinesWithAMessageNamingTheProblem) {
  struct Case {
    std::vector<std::string_view> args;
    std::string expected;  // part of the message
  };
  // Each row sits at an edge of what is accepted. 99999999999 is a whole number but too large for
  // 32 bits, and "nan" compares false with everything, so a plain "not above 0" test would let it
  // through. A tap at x = 720 is refused because the 720 columns run from 0 to 719.
  const Case cases[] = {
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"level1"}, "unexpected argument 'level1'"},
      {{"--frames"}, "--frames needs a value N"},
      {{"--frames", "0"}, "--frames needs a whole number"},
      {{"--frames", "-3"}, "--frames needs a whole number"},
      {{"--frames", "2.5"}, "--frames needs a whole number"},
      {{"--frames", "99999999999"}, "--frames needs a whole number"},
      {{"--seconds", "0"}, "--seconds needs a number of seconds above 0"},
      {{"--seconds", "nan"}, "--seconds needs"},
      {{"--seconds", "inf"}, "--seconds needs"},
      {{"--seconds", "3s"}, "--seconds needs"},
      {{"--screenshots"}, "--screenshots needs a value DIR"},
      {{"--screenshots", ""}, "--screenshots needs a folder"},
      {{"--tap", "360,640"}, "--tap needs X,Y@T"},
      {{"--tap", "360@1"}, "--tap needs X,Y@T"},
      {{"--tap", "a,b@1"}, "--tap needs X,Y@T"},
      {{"--tap", "360,640@"}, "--tap needs X,Y@T"},
      {{"--tap", "720,10@1"}, "lies outside the 720x1280 screen"},
      {{"--tap", "10,-1@1"}, "lies outside the 720x1280 screen"},
      {{"--tap", "10,10@-1"}, "has a time before the start"},
      {{"--levels", "0"}, "--levels needs a whole number"},
      {{"--levels", "two"}, "--levels needs a whole number"},
      {{"--data"}, "--data needs a value DIR"},
      {{"--data", ""}, "--data needs a folder"},
      // An error stops at the first bad argument, whatever follows.
      {{"--headless", "--frames", "x", "--bogus"}, "--frames needs a whole number"},
  };
  // The checks in the loop are EXPECTs, so one failing row does not hide the rows after it.
  for (const Case& c : cases) {
    const ParsedOptions parsed = Parse(c.args);
    EXPECT_FALSE(parsed.ok()) << c.expected;
    // Looks for a part of the message only, so the wording around it can change without breaking
    // the row.
    EXPECT_NE(parsed.error.find(c.expected), std::string::npos)
        << "got: " << parsed.error << "\nwanted: " << c.expected;
  }
}

TEST(OptionsTest, UsageListsEveryOption) {
  const std::string usage = Usage("matchvault");
  // The program name passed in must appear in the first line, which ends right after "[options]".
  EXPECT_TRUE(usage.starts_with("usage: matchvault [options]\n"));
  for (const char* option : {"--help", "--headless", "--frames N", "--seconds S",
                             "--screenshots DIR", "--tap X,Y@T", "--verbose"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(RunLimitTest, EndsAtWhicheverBoundComesFirst) {
  const RunLimit frames{.frames = 10, .seconds = std::nullopt};
  // 100 seconds do not end this run, because an unset bound is ignored; only the tenth frame does.
  EXPECT_FALSE(frames.Reached(9, 100));
  EXPECT_TRUE(frames.Reached(10, 0));

  const RunLimit seconds{.frames = std::nullopt, .seconds = 0.5};
  // 30 frames of 1/60 s add up to a hair under 0.5 in floating point.
  double t = 0;
  // Adds up the time frame by frame, as a running clock would, to get the rounding error that 30.0
  // / 60.0 would not show. `Reached` must forgive that error, yet by less than a frame: 29 frames,
  // about 0.483 s, are still too few.
  for (int i = 0; i < 30; ++i) t += 1.0 / 60.0;
  EXPECT_FALSE(seconds.Reached(29, 29.0 / 60.0));
  EXPECT_TRUE(seconds.Reached(30, t));

  // Either bound alone is enough: the fifth frame after 0.1 s, or 10 seconds after a single frame.
  const RunLimit both{.frames = 5, .seconds = 10.0};
  EXPECT_TRUE(both.Reached(5, 0.1));
  EXPECT_TRUE(both.Reached(1, 10.0));
  EXPECT_FALSE(RunLimit{}.Reached(1'000'000, 1e9));
}

}  // namespace
}  // namespace app
