#pragma once

#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/pool/pool_notified.h"
#include "engine/scene/component.h"

namespace engine::testing {

// A component for asset and pool tests: takes a few properties, remembers what it saw when
// enabled, and counts its constructions and pool notifications.
class Probe : public Component, public PoolNotified {
 public:
  Probe() { ++constructed; }

  float speed = 0;
  std::string label;
  Vec3 target;
  // The properties as OnEnable saw them.
  std::string labelAtEnable = "(not enabled)";
  float speedAtEnable = -1;
  int spawned = 0;
  int despawned = 0;
  std::vector<std::string>* events = nullptr;

  static inline int constructed = 0;

  static void Register(ComponentRegistry& registry) {
    registry.Register<Probe>("Probe", [](Probe& probe, ComponentProperties& props) {
      props.Read("speed", probe.speed);
      props.Read("label", probe.label);
      props.Read("target", probe.target);
      if (probe.speed < 0) props.Fail("speed", "must not be negative");
    });
  }

  void OnSpawned() override {
    ++spawned;
    if (events) events->push_back("spawned " + gameObject().name());
  }
  void OnDespawned() override {
    ++despawned;
    if (events) events->push_back("despawned " + gameObject().name());
  }

 protected:
  void OnEnable() override {
    labelAtEnable = label;
    speedAtEnable = speed;
  }
};

}  // namespace engine::testing
