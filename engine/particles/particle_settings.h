#pragma once

#include <cstdint>
#include <string>

#include "engine/math/vec.h"
#include "engine/render/sprite.h"

namespace engine {

// How a particle system emits and moves its particles. Positions, speeds and sizes are in the
// emitter's own space (world units, or canvas pixels below a canvas); particles move with it.
struct ParticleSettings {
  int maxParticles = 64;                   // the pool; emission past it is dropped
  float duration = 1;                      // seconds of one emission cycle
  bool looping = false;                    // start a new cycle at the end of each one
  float emissionRate = 10;                 // particles per second during a cycle
  int burstCount = 0;                      // particles at the start of each cycle
  float minLifetime = 1, maxLifetime = 1;  // seconds
  float minSpeed = 1, maxSpeed = 1;        // units per second
  float spreadDegrees = 360;               // directions around straight up; 360 is every direction
  float gravity = 0;                       // units per second squared, pulling towards -y
  float startSize = 0.1f;                  // edge of the quad at birth
  float endSize = 0.1f;  // edge of the quad at death; blended linearly over the life
  Color color;           // tint of every quad
  Sprite sprite;         // the texture region drawn (white by default)
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  uint64_t seed = 1;          // each Play from stopped replays the same particles
  bool playOnEnable = false;  // start playing whenever the object becomes active
};

}  // namespace engine
