#include "engine/random/random.h"

#include <algorithm>
#include <random>
#include <utility>

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

uint64_t EntropySeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

void Random::Seed(uint64_t seed) {
  // splitmix64 spreads any seed (0 included) over a state that is never all zero.
  for (uint64_t& word : state_) word = SplitMix64(seed);
}

uint64_t Random::NextU64() {
  const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

uint64_t Random::Below(uint64_t bound) {
  if (bound == 0) return 0;
  // Values below `threshold` would make the low residues more likely; drawing again removes the
  // bias. 2^64 mod bound == (2^64 - bound) mod bound, computed without overflow.
  const uint64_t threshold = (0 - bound) % bound;
  for (;;) {
    const uint64_t x = NextU64();
    if (x >= threshold) return x % bound;
  }
}

int Random::Range(int min, int max) {
  if (min > max) std::swap(min, max);
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Below(span)));
}

int Random::RangeInclusive(int min, int max) {
  if (min > max) std::swap(min, max);
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  return static_cast<int>(min + static_cast<int64_t>(Below(span)));
}

float Random::Range(float min, float max) {
  if (min > max) std::swap(min, max);
  // 24 random bits over 2^24 - 1 steps: every step is a float exactly, 0 and 1 both reachable.
  constexpr double kSteps = static_cast<double>((1u << 24) - 1);
  const double t = static_cast<double>(NextU64() >> 40) / kSteps;
  const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
  return std::clamp(static_cast<float>(value), min, max);
}

Random& SharedRandom() {
  static Random shared(EntropySeed());
  return shared;
}

}  // namespace engine
