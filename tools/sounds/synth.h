#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sounds {

constexpr int kSampleRate = 22050;

// Mono samples in [-1, 1] at kSampleRate.
using Samples = std::vector<float>;

enum class Wave { Sine, Square, Triangle, Saw };

// One note: a waveform gliding from `fromHz` to `toHz` over its length, shaped by a short attack
// and an exponential decay (`decay` = the time constant in seconds) that ends in silence.
struct Note {
  Wave wave = Wave::Sine;
  double fromHz = 440;
  double toHz = 440;
  double seconds = 0.1;
  double gain = 0.5;
  double attack = 0.004;
  double decay = 0.08;
};

// The frequency of a note `semitones` above (or below) A4.
double Pitch(int semitones);
// A note held at the pitch `semitones` from A4.
Note Held(Wave wave, int semitones, double seconds, double gain, double attack, double decay);

// Adds `note` into `out` starting at `atSeconds`, growing `out` as needed.
void Add(Samples& out, const Note& note, double atSeconds);
// Adds noise (the same on every run) with the note's gain, attack and decay.
void AddNoise(Samples& out, double atSeconds, double seconds, double gain, double decay,
              uint32_t seed);
// Pads with silence to exactly `seconds` long, or cuts to it.
void Fit(Samples& out, double seconds);

// Writes 16-bit PCM mono WAV; false with `error` set when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Samples& samples, std::string& error);

}  // namespace sounds
