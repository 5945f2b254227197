#pragma once

#include <filesystem>

namespace engine {

// The folder that holds the player's durable data (preferences, caches). Chosen from
// $MATCHVAULT_DATA_DIR, else $XDG_DATA_HOME/matchvault, else ~/.local/share/matchvault, unless
// SetDataDirectory picked one. Created on first use. Main thread only.
std::filesystem::path DataDirectory();

// Puts the data folder in `dir` from now on (tests and the app choose their own). An empty path
// goes back to choosing from the environment.
void SetDataDirectory(std::filesystem::path dir);

}  // namespace engine
