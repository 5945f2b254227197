#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

namespace testing_support {

// What a sound card would have played, through SDL's "disk" audio driver: made before the sound
// output opens, it points the driver at `output`, which the mixer fills at a sound card's pace
// (44100 frames a second of two 16-bit channels).
class DiskAudio {
 public:
  static constexpr uintmax_t kBytesPerSecond = 44100 * 2 * 2;
  static constexpr uintmax_t kHalfSecond = kBytesPerSecond / 2;

  explicit DiskAudio(std::filesystem::path output) : output_(std::move(output)) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
  }

  uintmax_t Written() const {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(output_, ec);
    return ec ? 0 : size;
  }

  // Plays on for `bytes` and tells whether any sample in them was not silence.
  bool HeardOver(uintmax_t bytes) const {
    const uintmax_t from = Written();
    EXPECT_TRUE(PlayedPast(from, bytes)) << "the disk driver stopped writing";
    std::ifstream in(output_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::vector<int16_t> samples(bytes / 2);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(bytes));
    for (const int16_t sample : samples)
      if (sample != 0) return true;
    return false;
  }

  // Lets what was mixed before a switch changed reach the file (a tenth of a second).
  void Settle() const { EXPECT_TRUE(PlayedPast(Written(), kBytesPerSecond / 10)); }

 private:
  // Waits until `bytes` more than `from` have been played; false after a generous bound.
  bool PlayedPast(uintmax_t from, uintmax_t bytes) const {
    for (int i = 0; i < 2000 && Written() < from + bytes; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Written() >= from + bytes;
  }

  std::filesystem::path output_;
};

}  // namespace testing_support
