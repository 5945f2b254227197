#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

// Replaces `file` with `text` so that a crash or a power cut at any moment leaves either the old
// file or the new one whole, never a mix: the text goes to a temporary file beside it, which is
// flushed to disk, renamed over `file`, and the folder is flushed so the rename itself lasts.
// Creates the folder when missing. Any failure answers why; the old file is then left as it
// was, and a temporary file cut short is removed. Any thread; two writers of one file must not
// overlap.
Result<void> WriteFileAtomically(const std::filesystem::path& file, std::string_view text);

}  // namespace engine
