#include "engine/prefs/prefs_autosave.h"

#include "engine/prefs/prefs.h"

namespace engine {

// The render phase is the frame's last: everything the frame changed is in by then.
PrefsAutosave::PrefsAutosave(World& world)
    : world_(world), hook_(world.AddPhaseHook(FramePhase::Render, [] {
        if (Prefs* prefs = OpenedPlayerPrefs()) prefs->SaveInBackground();
      })) {}

PrefsAutosave::~PrefsAutosave() {
  world_.RemovePhaseHook(hook_);
}

}  // namespace engine
