#pragma once

#include <functional>
#include <utility>

#include "sdk/core/sdk_platform.h"

namespace VOQ {

// Changes the installed platform for one scope (a test or a fixture) and puts the one before
// back when it ends, so fixtures that each replace a member can be combined.
class ScopedSdkPlatform {
 public:
  explicit ScopedSdkPlatform(const std::function<void(SdkPlatform&)>& change)
      : previous_(SdkPlatform::Current()) {
    SdkPlatform platform = previous_;
    change(platform);
    SdkPlatform::Install(std::move(platform));
  }
  ~ScopedSdkPlatform() { SdkPlatform::Install(std::move(previous_)); }
  ScopedSdkPlatform(const ScopedSdkPlatform&) = delete;
  ScopedSdkPlatform& operator=(const ScopedSdkPlatform&) = delete;

 private:
  SdkPlatform previous_;
};

}  // namespace VOQ
