#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace app {

// A press and release injected at a point of the 720x1280 screen (pixels, top-left origin) once
// `seconds` of game time have passed.
struct ScriptedTap {
  engine::Vec2 position;
  double seconds = 0;
};

// How long a run lasts: it ends after `frames` frames or `seconds` of game time, whichever
// comes first. Neither set: it runs until the window closes.
struct RunLimit {
  std::optional<int> frames;
  std::optional<double> seconds;

  bool bounded() const { return frames.has_value() || seconds.has_value(); }
  bool Reached(uint64_t framesRun, double secondsRun) const;
};

// What the command line asked for.
struct Options {
  bool help = false;
  bool headless = false;
  RunLimit limit;
  std::filesystem::path screenshots;  // empty: none written
  std::vector<ScriptedTap> taps;      // in the order given
  // The scripted player plays the game headless until `levels` levels have ended.
  bool autoplay = false;
  bool playBadly = false;  // the scripted player fills the tray instead of clearing it
  int levels = 1;
  std::filesystem::path dataDirectory;  // empty: the default data folder
  bool verbose = false;                 // every log line on the console, not only warnings
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line was sound
  bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name.
ParsedOptions ParseOptions(std::span<const std::string_view> args);
// The usage text: one line per option.
std::string Usage(std::string_view program);

}  // namespace app
