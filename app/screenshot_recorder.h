#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/image.h"

namespace app {

// A cheap fingerprint of an image's size and pixels: frames that hash alike are taken as the same.
uint64_t HashPixels(const engine::Image& image);

// Writes a run's screenshots into a folder: a frame whose pixels differ from the previous
// frame's, and the last frame of the run. Files are named by frame number
// ("frame_000042.png"); each written file is logged as an info line.
class ScreenshotRecorder {
 public:
  explicit ScreenshotRecorder(std::filesystem::path folder);

  // Creates the folder; false with `error` set when it cannot.
  bool Open(std::string& error);
  // After each frame: writes it when it changed. False with `error` set when the file could
  // not be written.
  bool OnFrame(const engine::Image& frame, uint64_t frameNumber, double seconds,
               std::string& error);
  // Writes this frame whatever it shows: a moment the run chose to keep (once per frame).
  bool Capture(const engine::Image& frame, uint64_t frameNumber, double seconds,
               std::string& error);
  // At the end of the run: writes the last frame unless OnFrame just wrote it.
  bool Finish(const engine::Image& frame, uint64_t frameNumber, double seconds, std::string& error);

  const std::filesystem::path& folder() const { return folder_; }
  int written() const { return written_; }

 private:
  bool Write(const engine::Image& frame, uint64_t frameNumber, double seconds, std::string& error);

  std::filesystem::path folder_;
  std::optional<uint64_t> previousHash_;
  std::optional<uint64_t> lastWrittenFrame_;
  int written_ = 0;
};

}  // namespace app
