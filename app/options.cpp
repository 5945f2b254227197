/*
 * Turns the command line into Options through one table, kOptions, which drives both parsing and
 * the usage text. ParseOptions finds the row for an argument, fetches a value if the row names
 * one, and calls the row's apply function, which checks the value and stores it. An empty string
 * from apply means success; anything else becomes the error and ends the parsing. A new option
 * therefore needs only a row, and an apply function.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/camera.h"

namespace app {
namespace {

// Each option is one row: a flag has no value name, every other option takes the next argument.
struct OptionSpec {
  std::string_view name;
  // Empty marks a flag; otherwise this is the placeholder shown in the usage text, and its
  // presence makes the parser consume another argument.
  std::string_view valueName;
  std::string_view help;
  // Applies the value; returns why it is wrong, or empty.
  std::string (*apply)(Options& options, std::string_view value);
};

// Accepts a number only if it fills the whole text, so "1.5" passes while "1.5s", " 1.5" and
// "+1.5" do not.
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [last, ec] = std::from_chars(text.data(), end, value);
  // from_chars also reads "inf" and "nan", which would slip through or upset the range checks of
  // the callers, hence the test for a finite value.
  if (text.empty() || ec != std::errc() || last != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// A whole number of at least 1.
std::optional<int> ParseCount(std::string_view text) {
  int count = 0;
  const char* end = text.data() + text.size();
  // Parsing stops at the point in "2.5", so last falls short of end and the text is refused; a
  // number too large for int sets ec.
  const auto [last, ec] = std::from_chars(text.data(), end, count);
  if (text.empty() || ec != std::errc() || last != end || count < 1) return std::nullopt;
  return count;
}

std::string ApplyFrames(Options& options, std::string_view value) {
  const std::optional<int> frames = ParseCount(value);
  if (!frames)
    return "--frames needs a whole number of frames of at least 1, not '" + std::string(value) +
           "'";
  options.limit.frames = *frames;
  return {};
}

std::string ApplySeconds(Options& options, std::string_view value) {
  const auto seconds = ParseNumber(value);
  if (!seconds || *seconds <= 0)
    return "--seconds needs a number of seconds above 0, not '" + std::string(value) + "'";
  options.limit.seconds = *seconds;
  return {};
}

std::string ApplyScreenshots(Options& options, std::string_view value) {
  if (value.empty()) return "--screenshots needs a folder";
  options.screenshots = std::filesystem::path(value);
  return {};
}

std::string ApplyTap(Options& options, std::string_view value) {
  const std::string bad =
      "--tap needs X,Y@T (screen pixels, seconds), not '" + std::string(value) + "'";
  const size_t at = value.find('@');
  if (at == std::string_view::npos) return bad;
  const std::string_view point = value.substr(0, at);
  const size_t comma = point.find(',');
  if (comma == std::string_view::npos) return bad;
  const auto x = ParseNumber(point.substr(0, comma));
  const auto y = ParseNumber(point.substr(comma + 1));
  const auto t = ParseNumber(value.substr(at + 1));
  if (!x || !y || !t) return bad;
  // The upper edges are exclusive, since pixels count from 0: on a screen 720 wide, 719.5 is
  // accepted and 720 is not.
  if (*x < 0 || *x >= engine::kScreenWidth || *y < 0 || *y >= engine::kScreenHeight)
    return "--tap " + std::string(value) + " lies outside the " +
           std::to_string(engine::kScreenWidth) + "x" + std::to_string(engine::kScreenHeight) +
           " screen";
  if (*t < 0) return "--tap " + std::string(value) + " has a time before the start";
  // Taps add up when the option is repeated, whereas a repeated single-valued option overwrites
  // the earlier value.
  options.taps.push_back({{static_cast<float>(*x), static_cast<float>(*y)}, *t});
  return {};
}

std::string ApplyLevels(Options& options, std::string_view value) {
  const std::optional<int> levels = ParseCount(value);
  if (!levels)
    return "--levels needs a whole number of levels of at least 1, not '" + std::string(value) +
           "'";
  options.levels = *levels;
  return {};
}

std::string ApplyData(Options& options, std::string_view value) {
  if (value.empty()) return "--data needs a folder";
  options.dataDirectory = std::filesystem::path(value);
  return {};
}

// Rows appear in the usage text in this order. The lambdas capture nothing, which lets them
// convert to the plain function pointer in OptionSpec.
constexpr OptionSpec kOptions[] = {
    {"--help", "", "show this help and exit",
     [](Options& o, std::string_view) {
       // Only sets the flag; parsing goes on, so a bad argument after --help still yields an
       // error.
       o.help = true;
       return std::string();
     }},
    {"--headless", "", "draw with the software renderer, no window (runs 3 s unless bounded)",
     [](Options& o, std::string_view) {
       o.headless = true;
       return std::string();
     }},
    {"--frames", "N", "stop after N frames", ApplyFrames},
    {"--seconds", "S", "stop after S seconds of game time", ApplySeconds},
    {"--screenshots", "DIR", "write a PNG into DIR whenever the screen changes, and at exit",
     ApplyScreenshots},
    {"--tap", "X,Y@T", "press and release at screen pixel X,Y after T seconds (repeatable)",
     ApplyTap},
    {"--autoplay", "", "a scripted player plays headless, one line per level end",
     [](Options& o, std::string_view) {
       o.autoplay = true;
       return std::string();
     }},
    {"--play-badly", "", "the scripted player fills the tray instead of clearing it",
     [](Options& o, std::string_view) {
       o.playBadly = true;
       return std::string();
     }},
    {"--levels", "N", "with --autoplay: stop after N level ends (default 1)", ApplyLevels},
    {"--data", "DIR", "keep preferences and files in DIR", ApplyData},
    {"--verbose", "", "print every log line on the console, not only warnings and errors",
     [](Options& o, std::string_view) {
       o.verbose = true;
       return std::string();
     }},
};

// Matches the full name only, so "--frames=10" is not found; the value has to be a separate
// argument.
const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& spec : kOptions)
    if (spec.name == name) return &spec;
  return nullptr;
}

}  // namespace

bool RunLimit::Reached(uint64_t framesRun, double secondsRun) const {
  // A little slack so that frames of 1/60 s reach a whole number of seconds.
  constexpr double kSlack = 1e-9;
  // A limit that is not set never ends the run. For 3 s, adding 1/60 180 times may land a hair
  // under 3.0, and without the slack one extra frame would run.
  return (frames && framesRun >= static_cast<uint64_t>(*frames)) ||
         (seconds && secondsRun + kSlack >= *seconds);
}

// Stops at the first error; options applied before it stay in the result, so callers check ok()
// before using them.
ParsedOptions ParseOptions(std::span<const std::string_view> args) {
  ParsedOptions parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const OptionSpec* spec = FindOption(arg);
    if (!spec) {
      parsed.error = arg.starts_with("-") ? "unknown option '" + std::string(arg) + "'"
                                          : "unexpected argument '" + std::string(arg) + "'";
      return parsed;
    }
    std::string_view value;
    if (!spec->valueName.empty()) {
      if (i + 1 >= args.size()) {
        parsed.error = std::string(arg) + " needs a value " + std::string(spec->valueName);
        return parsed;
      }
      // The next argument is taken whatever it looks like: "--data --verbose" names a folder
      // "--verbose". Advancing i here keeps the loop from reading the value as an option.
      value = args[++i];
    }
    parsed.error = spec->apply(parsed.options, value);
    if (!parsed.ok()) return parsed;
  }
  return parsed;
}

std::string Usage(std::string_view program) {
  std::string text = "usage: " + std::string(program) + " [options]\n";
  for (const OptionSpec& spec : kOptions) {
    std::string left = "  " + std::string(spec.name);
    if (!spec.valueName.empty()) left += " " + std::string(spec.valueName);
    // Pads the left column to 22 characters, or to two spaces past a longer entry: "  --frames N"
    // has 12 characters and gets 10 spaces.
    left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
    text += left + std::string(spec.help) + "\n";
  }
  return text;
}

}  // namespace app
