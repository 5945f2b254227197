#pragma once

#include <cstddef>
#include <vector>

#include "engine/particles/particle_settings.h"
#include "engine/random/random.h"
#include "engine/render/render_system.h"
#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry;

// A simple emitter of tinted quads. Particles live in a pool sized by `maxParticles`, so a
// running system allocates nothing per frame. Simulation runs in LateUpdate on scaled time
// (after the frame's game code, so a Play from it shows in the same frame); drawing goes
// through the world's RenderSystem as a draw source: in world space through the main camera,
// or, below a canvas, in canvas pixels with the canvas's order.
//
// Play, Stop and Clear act on the systems of the child objects too unless `withChildren` is
// false. Stop ends emission and lets live particles finish; Clear removes live particles.
class ParticleSystem : public Component, public DrawSource {
 public:
  // Registers "ParticleSystem" for object tree files.
  static void Register(ComponentRegistry& registry);

  const ParticleSettings& settings() const { return settings_; }
  // Replaces the settings; live particles are cleared and the pool is sized anew.
  void SetSettings(const ParticleSettings& settings);

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emitting: between Play and Stop, or the end of a non-looping cycle.
  bool isPlaying() const { return playing_; }
  size_t particleCount() const { return live_; }

  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
  };
  const Particle& particle(size_t index) const { return pool_[index]; }

  // Advances by `seconds` (the world calls this from LateUpdate).
  void Simulate(float seconds);

  void SubmitDraws(DrawList& list, const RenderSystem& system) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  template <class Fn>
  void ForEachSystem(bool withChildren, Fn&& fn);
  void StartPlaying();
  void Emit(int count);
  void StartCycle();

  ParticleSettings settings_;
  std::vector<Particle> pool_;  // the first live_ entries are alive
  size_t live_ = 0;
  Random random_{1};
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the emission rate
};

}  // namespace engine
