/*
 * Hands each configuration fetch to the live service that answers it, or reports failure itself
 * when that service does not exist.
 */
#include "sdk/net/http_net_config_sources.h"

#include <string>

#include "sdk/net/config_services.h"

namespace VOQ {

void HttpNetConfigSources::FetchStrategy(std::string_view bizCode,
                                         NetConfigMgr::StrategyDone done) {
  HttpStrategy* strategy = HttpStrategy::Instance();
  if (!strategy) {
    // The callback runs before this call returns; Instance has already logged the missing service.
    if (done) done(false, {});
    return;
  }
  strategy->Fetch(std::string(bizCode), std::move(done));
}

void HttpNetConfigSources::FetchGameConfig(std::string_view bizCode,
                                           NetConfigMgr::GameConfigDone done) {
  HttpGame* game = HttpGame::Instance();
  if (!game) {
    if (done) done(false, {});
    return;
  }
  game->FetchConfig(std::string(bizCode), std::move(done));
}

}  // namespace VOQ
