#pragma once

#include <memory>
#include <utility>

#include "sdk/core/voq_config.h"

namespace VOQ {

// Puts a configuration in place of VOQConfig::Instance() for one test and restores the previous
// one afterwards.
class ScopedConfig {
 public:
  explicit ScopedConfig(VOQConfig config = {})
      : config_(std::make_shared<VOQConfig>(std::move(config))), previous_(VOQConfig::Instance()) {
    VOQConfig::SetInstance(config_);
  }
  ~ScopedConfig() { VOQConfig::SetInstance(previous_); }
  ScopedConfig(const ScopedConfig&) = delete;
  ScopedConfig& operator=(const ScopedConfig&) = delete;

  VOQConfig& config() { return *config_; }

 private:
  std::shared_ptr<VOQConfig> config_;
  std::shared_ptr<VOQConfig> previous_;
};

}  // namespace VOQ
