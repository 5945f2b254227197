#pragma once

#include "engine/scene/world.h"

namespace engine {

// Saves the process-wide preferences soon after they change: at the end of every frame that
// changed them, their changes go to the store's writer thread in one transaction, so a crash
// loses at most the last frame's changes and the frame never waits for the disk.
class PrefsAutosave {
 public:
  explicit PrefsAutosave(World& world);
  ~PrefsAutosave();
  PrefsAutosave(const PrefsAutosave&) = delete;
  PrefsAutosave& operator=(const PrefsAutosave&) = delete;

 private:
  World& world_;
  World::HookId hook_;
};

}  // namespace engine
