#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"

namespace engine::testing {

// Writes every trigger event its object hears into a shared log, as "Enter A:B" (A heard that
// B's collider started to overlap it), and "Destroy A" when its object goes. `onEnter` lets a
// test act from inside a callback.
class TriggerLog : public Component {
 public:
  explicit TriggerLog(std::vector<std::string>& log, std::string suffix = "")
      : log_(log), suffix_(std::move(suffix)) {}

  std::function<void(Collider2D&)> onEnter;
  std::function<void(Collider2D&)> onExit;

  void OnTriggerEnter2D(Collider2D& other) override {
    log_.push_back("Enter " + Name() + ":" + other.gameObject().name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D& other) override {
    log_.push_back("Exit " + Name() + ":" + other.gameObject().name());
    if (onExit) onExit(other);
  }

 protected:
  void OnDestroy() override { log_.push_back("Destroy " + Name()); }

 private:
  std::string Name() const { return gameObject().name() + suffix_; }
  std::vector<std::string>& log_;
  std::string suffix_;
};

// A world with its physics, stepped one 60 Hz frame at a time, and helpers for unit tiles.
class PhysicsTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // before the world: its objects log while it is torn down
  World world;
  Physics2D physics{world};
  SteppedFrames frames{world};

  // A unit tile at `position` with a box collider (a trigger unless told otherwise) and a log.
  GameObject& Tile(std::string name, Vec2 position, bool trigger = true) {
    GameObject& o = world.CreateObject(std::move(name));
    o.SetPosition({position.x, position.y, 0});
    o.AddComponent<BoxCollider2D>().SetIsTrigger(trigger);
    o.AddComponent<TriggerLog>(log);
    return o;
  }
  static BoxCollider2D& Collider(GameObject& o) { return *o.GetComponent<BoxCollider2D>(); }
  static TriggerLog& Log(GameObject& o) { return *o.GetComponent<TriggerLog>(); }
  static void Move(GameObject& o, Vec2 position) { o.SetPosition({position.x, position.y, 0}); }

  void Frame() { frames.Step(1.0 / 60.0); }
  // The events logged since the last call.
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
};

using Lines = std::vector<std::string>;

}  // namespace engine::testing
