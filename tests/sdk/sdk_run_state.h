#pragma once

#include "engine/log/log.h"
#include "sdk/ads/ad.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/core/voq_sdk_mgr.h"
#include "sdk/net/attribution_facts.h"
#include "sdk/net/config_services.h"
#include "sdk/net/http_ynd.h"
#include "sdk/net/net_config_mgr.h"
#include "sdk/net/server_time_mgr.h"

namespace VOQ::testing {

// Forgets the process-wide state a whole SDK start-up leaves behind (event store, start-up,
// ads, login, server time, network configuration and what the start-up wired into them), so
// the next test starts as a fresh process would.
inline void ForgetSdkRunState() {
  BigDataManager::Dispose();
  VOQSDKMgr::Reset();
  Ad::Reset();
  HttpYnd::Token.clear();
  HttpYnd::UserInfo.reset();
  HttpStrategy::UserFacts.reset();
  ServerTimeMgr::Reset();
  NetConfigMgr::Reset();
  NetConfigMgr::SetSources(nullptr);
  NetConfigMgr::SetStrategyIdListener(nullptr);
  Analytics::SetTrackThrottleSource(nullptr);
  AttributionFacts::Set({});
  AdEnvironment::Set({});
  engine::SetMinimumLogLevel(engine::LogLevel::Info);
}

}  // namespace VOQ::testing
