/*
 * Decides which frames become PNG files and writes them. OnFrame compares pixel hashes with the
 * frame before, while Finish, through Capture, compares frame numbers; they meet in Write, which
 * alone updates the count and the last written number. Open prepares the folder and belongs before
 * them.
 */
#include "app/screenshot_recorder.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/log/log.h"

namespace app {

uint64_t HashPixels(const engine::Image& image) {
  // FNV-1a over 8-byte words: a frame is 3.7 MB, and this runs after every frame.
  constexpr uint64_t kPrime = 0x100000001b3ull;
  uint64_t hash = 0xcbf29ce484222325ull;
  auto mix = [&](uint64_t word) { hash = (hash ^ word) * kPrime; };
  // The size goes in first, so equal bytes in another shape, such as 2x8 against 4x4, hash
  // differently.
  mix(static_cast<uint64_t>(static_cast<uint32_t>(image.width)) << 32 |
      static_cast<uint32_t>(image.height));
  const uint8_t* bytes = image.pixels.data();
  const size_t size = image.pixels.size();
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    // memcpy reads a word at any alignment. The value follows the machine's byte order, so hashes
    // compare only between machines that share it.
    std::memcpy(&word, bytes + i, 8);
    mix(word);
  }
  // The last one to seven bytes go in singly: 20 bytes make two words and four single steps.
  for (; i < size; ++i) mix(bytes[i]);
  return hash;
}

ScreenshotRecorder::ScreenshotRecorder(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool ScreenshotRecorder::Open(std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec || !std::filesystem::is_directory(folder_)) {
    error = "cannot make the screenshot folder " + folder_.string() +
            (ec ? ": " + ec.message() : std::string(": not a folder"));
    return false;
  }
  return true;
}

bool ScreenshotRecorder::OnFrame(const engine::Image& frame, uint64_t frameNumber, double seconds,
                                 std::string& error) {
  const uint64_t hash = HashPixels(frame);
  // The optional is empty before the first frame and so differs from any hash, which makes that
  // frame count as changed. Only the frame before matters: pictures A, B, A give three files.
  const bool changed = previousHash_ != hash;
  previousHash_ = hash;
  return !changed || Write(frame, frameNumber, seconds, error);
}

bool ScreenshotRecorder::Finish(const engine::Image& frame, uint64_t frameNumber, double seconds,
                                std::string& error) {
  return Capture(frame, frameNumber, seconds, error);
}

bool ScreenshotRecorder::Capture(const engine::Image& frame, uint64_t frameNumber, double seconds,
                                 std::string& error) {
  if (lastWrittenFrame_ == frameNumber) return true;
  return Write(frame, frameNumber, seconds, error);
}

bool ScreenshotRecorder::Write(const engine::Image& frame, uint64_t frameNumber, double seconds,
                               std::string& error) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06llu.png",
                static_cast<unsigned long long>(frameNumber));
  const std::filesystem::path path = folder_ / name;
  if (!engine::SavePng(frame, path, &error)) return false;
  // Set only once the file is saved, so a frame that failed can still be tried again under the
  // same number.
  lastWrittenFrame_ = frameNumber;
  ++written_;
  char when[32];
  std::snprintf(when, sizeof when, "%.2f", seconds);
  engine::LogInfo("screenshot: " + path.string() + " (frame " + std::to_string(frameNumber) + ", " +
                  when + " s)");
  return true;
}

}  // namespace app
