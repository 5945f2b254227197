// matchvault-sounds: makes the sound effects and the background music the game ships into
// content/sounds/, one WAV file per name the game plays. Each effect is a few notes of plain
// waveforms; the music is an eight-second loop that ends where it begins. Output is the same
// on every run.
//
//   matchvault-sounds [output folder]   (default: content/sounds)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "synth.h"

namespace sounds {
namespace {

// Semitones above A4 of the notes the sounds use.
constexpr int kE4 = -5, kF4 = -4, kFs4 = -3, kG4 = -2, kB4 = 2, kC5 = 3, kD5 = 5, kE5 = 7, kG5 = 10,
              kB5 = 14, kC6 = 15, kE6 = 19, kG6 = 22, kGs6 = 23, kB6 = 26, kE7 = 31;

// Scales the loudest sample to `peak`, so effects sit evenly over the music.
Samples Level(Samples samples, float peak) {
  float loudest = 0;
  for (const float s : samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest > 0)
    for (float& s : samples) s *= peak / loudest;
  return samples;
}

constexpr float kEffectPeak = 0.6f;

// A short bright tick.
Samples Click() {
  Samples s;
  Add(s, {Wave::Square, 1500, 1100, 0.04, 0.5, 0.001, 0.012}, 0);
  return Level(s, kEffectPeak);
}

// A falling two-step blip: something closes.
Samples ClickClose() {
  Samples s;
  Add(s, {Wave::Sine, 950, 520, 0.09, 0.6, 0.002, 0.035}, 0);
  Add(s, {Wave::Square, 475, 260, 0.06, 0.12, 0.002, 0.02}, 0);
  return Level(s, kEffectPeak);
}

// A rising swoop: a popup opens.
Samples Popup() {
  Samples s;
  Add(s, {Wave::Sine, 380, 980, 0.18, 0.6, 0.01, 0.12}, 0);
  Add(s, {Wave::Triangle, 760, 1960, 0.18, 0.15, 0.01, 0.1}, 0);
  return Level(s, kEffectPeak);
}

// A rising major arpeggio landing on a held chord.
Samples LevelSuccess() {
  Samples s;
  const int run[] = {kC5, kE5, kG5};
  for (int i = 0; i < 3; ++i) {
    Add(s, Held(Wave::Triangle, run[i], 0.14, 0.5, 0.004, 0.1), i * 0.11);
    Add(s, Held(Wave::Square, run[i], 0.1, 0.08, 0.004, 0.05), i * 0.11);
  }
  for (const int n : {kC6, kG5, kE5}) {
    Add(s, Held(Wave::Triangle, n, 0.6, 0.35, 0.006, 0.3), 0.33);
  }
  return Level(s, kEffectPeak);
}

// Four falling steps, the last sagging further: the level is lost.
Samples LevelFail() {
  Samples s;
  const int steps[] = {kG4, kFs4, kF4};
  for (int i = 0; i < 3; ++i) {
    const double hz = Pitch(steps[i]);
    Add(s, {Wave::Saw, hz, hz * 0.99, 0.22, 0.45, 0.01, 0.25}, i * 0.24);
  }
  Add(s, {Wave::Saw, Pitch(kE4), Pitch(kE4 - 2), 0.7, 0.45, 0.01, 0.45}, 0.72);
  return Level(s, kEffectPeak);
}

// High notes sparkling upwards: a bonus appears.
Samples BonusShow1() {
  Samples s;
  const int notes[] = {kE6, kGs6, kB6, kE7};
  for (int i = 0; i < 4; ++i) {
    Add(s, Held(Wave::Sine, notes[i], 0.3, 0.4, 0.002, 0.08), i * 0.06);
  }
  return Level(s, kEffectPeak);
}

// A two-chord fanfare: a bigger bonus appears.
Samples BonusShow2() {
  Samples s;
  for (const int n : {kG4, kB4, kD5}) {
    Add(s, Held(Wave::Square, n, 0.14, 0.2, 0.004, 0.1), 0);
  }
  for (const int n : {kC5, kE5, kG5, kC6}) {
    Add(s, Held(Wave::Square, n, 0.5, 0.2, 0.004, 0.22), 0.16);
  }
  return Level(s, kEffectPeak);
}

// The classic coin: a short note and a ringing fourth above it.
Samples GetMoney() {
  Samples s;
  Add(s, Held(Wave::Square, kB5, 0.07, 0.4, 0.001, 0.2), 0);
  Add(s, Held(Wave::Square, kE6, 0.35, 0.4, 0.001, 0.13), 0.07);
  return Level(s, kEffectPeak);
}

// Fast ticks climbing in pitch: a number counts up.
Samples NumberSpin() {
  Samples s;
  for (int i = 0; i < 10; ++i) {
    const double hz = 1600 + 80.0 * i;
    Add(s, {Wave::Square, hz, hz, 0.018, 0.35, 0.001, 0.006}, i * 0.05);
  }
  return Level(s, kEffectPeak);
}

// A soft upward pluck: a tile slides into the tray.
Samples TileMove() {
  Samples s;
  Add(s, {Wave::Triangle, 560, 780, 0.08, 0.6, 0.002, 0.03}, 0);
  AddNoise(s, 0, 0.03, 0.06, 0.01, 7);
  return Level(s, kEffectPeak);
}

// A pop and a burst of noise: three tiles clear.
Samples TileDestroy() {
  Samples s;
  Add(s, {Wave::Sine, 520, 180, 0.14, 0.6, 0.001, 0.05}, 0);
  AddNoise(s, 0, 0.2, 0.35, 0.05, 11);
  return Level(s, kEffectPeak);
}

// A quick rising triad: a combo of clears.
Samples Combo() {
  Samples s;
  const int notes[] = {kC6, kE6, kG6};
  for (int i = 0; i < 3; ++i) {
    Add(s, Held(Wave::Square, notes[i], i == 2 ? 0.3 : 0.08, 0.3, 0.002, i == 2 ? 0.12 : 0.05),
        i * 0.07);
  }
  return Level(s, kEffectPeak);
}

// Four bars at 120 beats a minute over C, Am, F and G: a bass line in eighths, an arpeggio
// above it, a kick on beats one and three and a hi-hat between beats. Every note ends inside
// the loop, so it repeats without a seam.
Samples BgmMusic() {
  constexpr double kBeat = 0.5;
  constexpr double kEighth = kBeat / 2;
  struct Chord {
    int root;      // the bass note, semitones from A4
    int tones[3];  // the arpeggio's notes
  };
  const Chord chords[] = {
      {-21, {kC5, kE5, kG5}}, {-24, {0, kC5, kE5}}, {-28, {kF4, 0, kC5}}, {-26, {kG4, kB4, kD5}}};
  Samples s;
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& chord = chords[bar];
    const double barStart = bar * 4 * kBeat;
    // Up the chord to the octave and back down.
    const int pattern[8] = {chord.tones[0], chord.tones[1], chord.tones[2], chord.tones[0] + 12,
                            chord.tones[2], chord.tones[1], chord.tones[0], chord.tones[1]};
    for (int e = 0; e < 8; ++e) {
      const double at = barStart + e * kEighth;
      Add(s, Held(Wave::Triangle, chord.root + (e % 2 == 1 ? 12 : 0), 0.23, 0.5, 0.005, 0.15), at);
      Add(s, Held(Wave::Sine, pattern[e], 0.24, 0.22, 0.006, 0.12), at);
      Add(s, Held(Wave::Square, pattern[e], 0.12, 0.04, 0.006, 0.05), at);
      if (e % 2 == 1) AddNoise(s, at, 0.05, 0.06, 0.012, 101 + bar * 8 + e);
    }
    for (const int beat : {0, 2})
      Add(s, {Wave::Sine, 140, 45, 0.16, 0.7, 0.001, 0.07}, barStart + beat * kBeat);
  }
  Fit(s, 16 * kBeat);
  return Level(s, 0.45f);
}

}  // namespace
}  // namespace sounds

int main(int argc, char** argv) {
  using namespace sounds;
  const std::filesystem::path out = argc > 1
                                        ? std::filesystem::path(argv[1])
                                        : std::filesystem::path(MATCHVAULT_CONTENT_DIR) / "sounds";
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  const std::pair<const char*, Samples (*)()> made[] = {
      {"click", Click},
      {"clickClose", ClickClose},
      {"popup", Popup},
      {"levelSuccess", LevelSuccess},
      {"levelFail", LevelFail},
      {"bonusShow1", BonusShow1},
      {"bonusShow2", BonusShow2},
      {"getMoney", GetMoney},
      {"numberSpin", NumberSpin},
      {"tileMove", TileMove},
      {"tileDestroy", TileDestroy},
      {"combo", Combo},
      {"bgmMusic", BgmMusic},
  };
  int failures = 0;
  for (const auto& [name, make] : made) {
    std::string error;
    if (!WriteWav(out / (std::string(name) + ".wav"), make(), error)) {
      std::fprintf(stderr, "matchvault-sounds: %s\n", error.c_str());
      ++failures;
    }
  }
  if (failures == 0) std::printf("matchvault-sounds: wrote sounds into %s\n", out.string().c_str());
  return failures == 0 ? 0 : 1;
}
