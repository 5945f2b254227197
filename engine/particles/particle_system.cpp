/*
 * Emits, moves and draws a pool of short-lived quads. Starting to play seeds the random source and
 * opens a cycle; LateUpdate then ages and moves the living particles before emitting more, and
 * SubmitDraws turns them into screen-space quads. These steps share pool_, whose first live_
 * entries are alive: emitting appends there, dying swaps the last one in, and clearing only resets
 * the count. The pool must have been sized by SetSettings before anything can be emitted, which
 * Awake sees to.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Walks all levels depth first. Nothing here tests whether a child is active, so systems on
// inactive children are visited too.
template <class Fn>
void VisitDescendants(GameObject& object, Fn& fn) {
  for (size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = *object.child(i);
    for (const auto& c : child.components())
      if (auto* system = dynamic_cast<ParticleSystem*>(c.get())) fn(*system);
    VisitDescendants(child, fn);
  }
}

}  // namespace

// The walk starts at the children, so a second system on this same object is not reached.
template <class Fn>
void ParticleSystem::ForEachSystem(bool withChildren, Fn&& fn) {
  fn(*this);
  if (withChildren) VisitDescendants(gameObject(), fn);
}

// The default settings ask for 64 particles while pool_ starts out empty; applying the settings to
// themselves sizes it.
void ParticleSystem::Awake() {
  SetSettings(settings_);
}

void ParticleSystem::SetSettings(const ParticleSettings& settings) {
  settings_ = settings;
  // A negative count would turn into a huge size in the cast below.
  settings_.maxParticles = std::max(settings_.maxParticles, 0);
  pool_.assign(static_cast<size_t>(settings_.maxParticles), Particle{});
  live_ = 0;
}

void ParticleSystem::OnEnable() {
  if (auto* render = world().Service<RenderSystem>()) render->AddSource(*this);
  if (settings_.playOnEnable) StartPlaying();
}

// playing_ and live_ are left alone, so a system disabled in mid-cycle carries on from there when
// enabled again, even with playOnEnable.
void ParticleSystem::OnDisable() {
  if (auto* render = world().Service<RenderSystem>()) render->RemoveSource(*this);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) { s.StartPlaying(); });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) { s.playing_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) { s.live_ = 0; });
}

void ParticleSystem::StartPlaying() {
  // Playing again during a cycle neither reseeds nor restarts it.
  if (playing_) return;
  playing_ = true;
  random_.Seed(settings_.seed);
  StartCycle();
}

void ParticleSystem::StartCycle() {
  cycleTime_ = 0;
  // The fraction owed by the previous cycle is dropped, so each cycle counts from zero.
  emitDebt_ = 0;
  Emit(settings_.burstCount);
}

// Draws angle, speed and lifetime in that order for each particle; reordering the draws would
// change what a given seed replays. Once the pool is full, the rest of the count is dropped
// without drawing numbers.
void ParticleSystem::Emit(int count) {
  constexpr float kPi = 3.14159265358979323846f;
  // A spread of 90 gives directions from 45 to 135 degrees, where 90 is straight up.
  const float spread = std::clamp(settings_.spreadDegrees, 0.0f, 360.0f) * kDegToRad;
  for (int i = 0; i < count && live_ < pool_.size(); ++i) {
    Particle& p = pool_[live_++];
    // Angles measured from straight up, so a narrow spread sprays upwards.
    const float angle = kPi / 2 + random_.Range(-spread / 2, spread / 2);
    const float speed = random_.Range(settings_.minSpeed, settings_.maxSpeed);
    p.position = {};
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.age = 0;
    // The floor keeps the division by lifetime in SubmitDraws away from zero.
    p.lifetime = std::max(random_.Range(settings_.minLifetime, settings_.maxLifetime), 1e-3f);
  }
}

void ParticleSystem::Simulate(float seconds) {
  const float dt = std::max(seconds, 0.0f);
  for (size_t i = 0; i < live_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = pool_[--live_];  // order does not matter: swap the last one in
      // i stays put, so the particle just swapped in is aged in this pass as well.
      continue;
    }
    // Velocity changes before position: from rest with gravity 10 and dt 0.1, velocity.y becomes
    // -1 and the particle drops 0.1 in this same step.
    p.velocity.y -= settings_.gravity * dt;
    p.position = p.position + p.velocity * dt;
    ++i;
  }
  // Particles already alive have been advanced by now, which lets them finish after Stop.
  if (!playing_) return;
  float remaining = dt;
  // Splits the time at cycle ends. With duration 1, cycleTime_ 0.9 and dt 0.3, the first pass
  // emits for 0.1 and ends the cycle; a looping system then starts a new one and spends the other
  // 0.2 in it. Particles emitted here first move in the next call.
  while (playing_ && remaining > 0) {
    const float step = std::min(remaining, settings_.duration - cycleTime_);
    emitDebt_ += settings_.emissionRate * std::max(step, 0.0f);
    const int count = static_cast<int>(emitDebt_);
    // Only the fraction is carried over: at rate 10 and dt 0.25 the debt is 2.5, so 2 are emitted
    // and 0.5 stays owed. Particles that find no room are not owed again.
    emitDebt_ -= static_cast<float>(count);
    Emit(count);
    cycleTime_ += std::max(step, 0.0f);
    remaining -= std::max(step, 0.0f);
    if (cycleTime_ >= settings_.duration) {
      // A cycle without length uses up no time, so looping it would never leave this loop.
      if (!settings_.looping || settings_.duration <= 0) {
        playing_ = false;
      } else {
        StartCycle();
      }
    }
  }
}

void ParticleSystem::LateUpdate() {
  Simulate(static_cast<float>(world().time().deltaTime));
}

void ParticleSystem::SubmitDraws(DrawList& list, const RenderSystem& system) {
  if (live_ == 0 || !IsActiveAndEnabled()) return;
  const int layer = system.sortingLayers().DrawIndex(settings_.sortingLayer);
  const float screenHeight = static_cast<float>(system.screenHeight());
  Affine2D toScreen;  // emitter space to screen pixels (y down)
  DrawOrder order;
  if (const Canvas* canvas = gameObject().GetComponentInParent<Canvas>()) {
    // A RectTransform supplies its own mapping to the canvas; other objects go through world space
    // and back into the canvas's local space.
    Affine2D toCanvas;
    if (const auto* rect = gameObject().GetComponent<ui::RectTransform>())
      toCanvas = rect->LocalToCanvas();
    else
      toCanvas = canvas->gameObject().WorldMatrix().Inverse() * gameObject().WorldMatrix();
    // Canvas y grows upwards and screen y downwards: at a screen height of 600, canvas y 100 lands
    // on 500.
    const Affine2D flip{1, 0, 0, -1, 0, screenHeight, 0};
    toScreen = flip * toCanvas;
    order = canvas->Order(layer, settings_.sortingOrder);
  } else {
    const Camera* camera = Camera::Main(world());
    if (!camera) return;
    OrthoProjection view = camera->Projection();
    // Sets the render system's screen size on a local copy, leaving the camera's own projection
    // alone.
    view.screenWidth = system.screenWidth();
    view.screenHeight = system.screenHeight();
    // The projection is affine: read it off from three points.
    const Vec3 o = view.WorldToScreen({0, 0, 0});
    const Vec3 x = view.WorldToScreen({1, 0, 0});
    const Vec3 y = view.WorldToScreen({0, 1, 0});
    // The images of the x and y unit steps form the matrix columns, and the image of the origin is
    // the translation.
    const Affine2D project{x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y, 0};
    toScreen = project * gameObject().WorldMatrix();
    order = {DrawOrder::Space::World, 0, layer, settings_.sortingOrder};
  }
  DrawQuad quad;
  quad.texture = settings_.sprite.texture;
  quad.source = settings_.sprite.region;
  quad.tint = settings_.color;
  for (size_t i = 0; i < live_; ++i) {
    const Particle& p = pool_[i];
    // Survivors of Simulate are younger than their lifetime and new ones have age 0, so t stays in
    // 0 to 1. Sizes 2 to 0 at t 0.5 give an edge of 1 and a half of 0.5.
    const float t = p.age / p.lifetime;
    const float half = Lerp(settings_.startSize, settings_.endSize, t) / 2;
    const Vec2 c = p.position;
    // Corners run top left, top right, bottom right, bottom left in emitter space; transforming
    // each one makes the quads turn and scale with the emitter.
    quad.corners[0] = toScreen.Apply({c.x - half, c.y + half, 0}).xy();
    quad.corners[1] = toScreen.Apply({c.x + half, c.y + half, 0}).xy();
    quad.corners[2] = toScreen.Apply({c.x + half, c.y - half, 0}).xy();
    quad.corners[3] = toScreen.Apply({c.x - half, c.y - half, 0}).xy();
    list.Add(quad, order);
  }
}

void ParticleSystem::Register(ComponentRegistry& registry) {
  registry.Register<ParticleSystem>(
      "ParticleSystem", [](ParticleSystem& system, ComponentProperties& props) {
        ParticleSettings s = system.settings();
        props.Read("maxParticles", s.maxParticles);
        // This upper limit holds for properties read here; SetSettings itself only raises negative
        // counts to 0.
        if (s.maxParticles < 0 || s.maxParticles > 10000)
          props.Fail("maxParticles", "must be a whole number from 0 to 10000");
        props.Read("duration", s.duration);
        props.Read("looping", s.looping);
        props.Read("emissionRate", s.emissionRate);
        props.Read("burstCount", s.burstCount);
        // The file gives each range as one pair, minimum first.
        Vec2 lifetime{s.minLifetime, s.maxLifetime};
        props.Read("lifetime", lifetime);
        Vec2 speed{s.minSpeed, s.maxSpeed};
        props.Read("speed", speed);
        s.minLifetime = lifetime.x;
        s.maxLifetime = lifetime.y;
        s.minSpeed = speed.x;
        s.maxSpeed = speed.y;
        props.Read("spreadDegrees", s.spreadDegrees);
        props.Read("gravity", s.gravity);
        props.Read("startSize", s.startSize);
        props.Read("endSize", s.endSize);
        props.Read("color", s.color);
        props.Read("sortingLayer", s.sortingLayer);
        props.Read("sortingOrder", s.sortingOrder);
        int seed = static_cast<int>(s.seed);
        props.Read("seed", seed);
        // Going through uint32_t avoids sign extension: -1 becomes 4294967295.
        s.seed = static_cast<uint64_t>(static_cast<uint32_t>(seed));
        props.Read("playOnEnable", s.playOnEnable);
        system.SetSettings(s);
      });
}

}  // namespace engine
