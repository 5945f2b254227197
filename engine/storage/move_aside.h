#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

// The most copies of one corrupt file kept beside it ("<file>.corrupt-1" and up).
inline constexpr int kMaxCorruptCopies = 1000;

// Renames a corrupt `file` to the first free "<file>.corrupt-<n>", n from 1 to
// kMaxCorruptCopies, so it can be looked at later while a fresh file takes its place. The
// companions named by `movedAlong` ("<file><suffix>", such as a write-ahead log) go with it
// when they exist; those named by `dropped` are removed. Answers the new name, or why the file
// stays where it is (it cannot be renamed, or every name is taken).
Result<std::filesystem::path> MoveCorruptFileAside(
    const std::filesystem::path& file, std::initializer_list<std::string_view> movedAlong = {},
    std::initializer_list<std::string_view> dropped = {});

}  // namespace engine
