/*
 * Renders notes and noise into a buffer of float samples and writes that buffer out as a WAV file.
 * Add and AddNoise turn seconds into sample positions with At, shape each sample with Envelope and
 * sum onto what is already there, so sounds can overlap and be added in any order. Sums may pass 1
 * in the buffer; WriteWav clamps them only when it converts to 16 bits.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace sounds {
namespace {

double Shape(Wave wave, double phase) {  // phase in [0, 1)
  switch (wave) {
    case Wave::Sine:
      return std::sin(2 * std::numbers::pi * phase);
    case Wave::Square:
      return phase < 0.5 ? 0.6 : -0.6;  // squares sound louder; kept level with the others
    case Wave::Triangle:
      return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Saw:
      return 0.7 * (2 * phase - 1);
  }
  return 0;
}

// Attack ramp, exponential decay and a 5 ms fade at the end so no note ends in a click.
double Envelope(double t, double length, double attack, double decay) {
  // A zero attack or decay skips its division and leaves that factor at 1; decay starts counting
  // only once the attack is over.
  const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  const double fall = decay > 0 ? std::exp(-std::max(0.0, t - attack) / decay) : 1.0;
  const double tail = std::clamp((length - t) / 0.005, 0.0, 1.0);
  return rise * fall * tail;
}

// Rounds to the nearest sample, so 0.25 s gives 5513 (from 5512.5). Seconds must not be negative,
// as size_t cannot hold the result.
size_t At(double seconds) {
  return static_cast<size_t>(std::llround(seconds * kSampleRate));
}

void PutLE(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

double Pitch(int semitones) {
  return 440.0 * std::pow(2.0, semitones / 12.0);
}

Note Held(Wave wave, int semitones, double seconds, double gain, double attack, double decay) {
  const double hz = Pitch(semitones);
  return {wave, hz, hz, seconds, gain, attack, decay};
}

void Add(Samples& out, const Note& note, double atSeconds) {
  const size_t start = At(atSeconds);
  const size_t count = At(note.seconds);
  if (out.size() < start + count) out.resize(start + count, 0.0f);
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double hz = note.fromHz + (note.toHz - note.fromHz) * (t / note.seconds);
    out[start + i] += static_cast<float>(note.gain * Shape(note.wave, phase) *
                                         Envelope(t, note.seconds, note.attack, note.decay));
    // Phase is accumulated step by step so the waveform stays continuous while the pitch glides;
    // the wrap keeps it in the range Shape expects.
    phase = std::fmod(phase + hz / kSampleRate, 1.0);
  }
}

void AddNoise(Samples& out, double atSeconds, double seconds, double gain, double decay,
              uint32_t seed) {
  const size_t start = At(atSeconds);
  const size_t count = At(seconds);
  if (out.size() < start + count) out.resize(start + count, 0.0f);
  // Xorshift never leaves zero, so seed 0 becomes 1 and sounds the same as seed 1.
  uint32_t state = seed ? seed : 1;
  for (size_t i = 0; i < count; ++i) {
    state ^= state << 13;  // xorshift32
    state ^= state >> 17;
    state ^= state << 5;
    const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
    const double t = static_cast<double>(i) / kSampleRate;
    out[start + i] += static_cast<float>(gain * white * Envelope(t, seconds, 0.002, decay));
  }
}

void Fit(Samples& out, double seconds) {
  out.resize(At(seconds), 0.0f);
}

bool WriteWav(const std::filesystem::path& file, const Samples& samples, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // Counts all bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data header,
  // then the samples.
  PutLE(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLE(out, 16, 4);               // format chunk size
  PutLE(out, 1, 2);                // PCM
  PutLE(out, 1, 2);                // mono
  PutLE(out, kSampleRate, 4);      // samples per second
  PutLE(out, kSampleRate * 2, 4);  // bytes per second
  PutLE(out, 2, 2);                // bytes per frame
  PutLE(out, 16, 2);               // bits per sample
  out.write("data", 4);
  PutLE(out, dataBytes, 4);
  for (const float sample : samples) {
    const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    PutLE(out, static_cast<uint32_t>(static_cast<int16_t>(value)) & 0xffff, 2);
  }
  // Flushing first lets the single check below catch a failed open as well as late write errors.
  out.flush();
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace sounds
