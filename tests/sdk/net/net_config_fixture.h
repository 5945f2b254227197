#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "sdk/core/string_category.h"
#include "sdk/core/voq_config.h"
#include "sdk/net/net_config_mgr.h"

namespace VOQ::testing {

// A packed configuration document, as the backend and the build ship it.
inline std::string Packed(std::string_view json) {
  return StringCategory::Compress(json, true);
}

// Starts every test from an empty keeper with no sources and a configuration record of its own.
class NetConfigTest : public ::testing::Test {
 protected:
  NetConfigTest() { UseConfig(true, false, ""); }
  ~NetConfigTest() override {
    NetConfigMgr::Reset();
    NetConfigMgr::SetSources(nullptr);
    NetConfigMgr::SetStrategyIdListener(nullptr);
    VOQConfig::SetInstance(nullptr);
  }

  void UseConfig(bool useLocal, bool forceLocal, std::string localValue) {
    auto config = std::make_shared<VOQConfig>();
    config->appKey = "test-app-key";
    config->useLocalValueConfig = useLocal;
    config->forceLocalValueConfig = forceLocal;
    config->localValueConfig = std::move(localValue);
    VOQConfig::SetInstance(config);
    NetConfigMgr::Reset();
  }
};

}  // namespace VOQ::testing
