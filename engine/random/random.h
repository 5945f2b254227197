#pragma once

#include <cstdint>

namespace engine {

// A seedable source of random numbers (xoshiro256**, seeded through splitmix64). The mapping
// from raw 64-bit output to ranges is done here, so a seed gives the same sequence on every run,
// compiler and standard library.
//
// Ranges follow the convention of mobile game engines: integers are drawn from [min, max) with
// the upper end excluded, floats from [min, max] with both ends included. Ends given the wrong
// way round are swapped.
//
// Not thread-safe: each instance, the shared one included, belongs to one thread (the main one).
class Random {
 public:
  explicit Random(uint64_t seed) { Seed(seed); }

  // Restarts the sequence: the same seed always gives the same numbers.
  void Seed(uint64_t seed);

  // The next raw 64 bits.
  uint64_t NextU64();

  // An integer in [min, max). An empty range (min == max) answers min; with min > max the ends
  // are swapped, giving [max, min).
  int Range(int min, int max);
  // An integer in [min, max], both ends included (for example a weighted pick over [0, sum]).
  // With min > max the ends are swapped.
  int RangeInclusive(int min, int max);
  // A float in [min, max], both ends included. With min > max the ends are swapped.
  float Range(float min, float max);

 private:
  // Uniform in [0, bound) without modulo bias; bound 0 answers 0.
  uint64_t Below(uint64_t bound);

  uint64_t state_[4];
};

// The process-wide source used by game code. Seeded from the system's entropy at first use;
// tests and the headless runner call Seed on it for repeatable runs. Main thread only.
Random& SharedRandom();

}  // namespace engine
