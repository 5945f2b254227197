#pragma once

#include "sdk/net/net_config_mgr.h"

namespace VOQ {

// The network configuration's remote sources: the live strategy and game-config services. A
// missing service answers failure, so the loader falls through to its next source.
class HttpNetConfigSources final : public NetConfigMgr::Sources {
 public:
  void FetchStrategy(std::string_view bizCode, NetConfigMgr::StrategyDone done) override;
  void FetchGameConfig(std::string_view bizCode, NetConfigMgr::GameConfigDone done) override;
};

}  // namespace VOQ
