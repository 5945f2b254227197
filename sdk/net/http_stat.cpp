/*
 * Posts batches of stored events through the shared request pipeline. Init chooses between the
 * statistics and the server address once, so a later change of configuration takes effect only
 * when Init runs again.
 */
#include "sdk/net/http_stat.h"

#include "sdk/core/voq_config.h"
#include "sdk/net/http_wire.h"

namespace VOQ {

void to_json(nlohmann::ordered_json& j, const BigData& r) {
  j = {{"cst", r.cst},
       {"tableName", r.tableName},
       {"versioncode", r.versioncode},
       {"logContent", r.logContent}};
  WriteBaseMembers(j, r);
}

void HttpStat::Init() {
  // Tested on the configured text: the https-forced form of an empty address is not empty.
  const std::shared_ptr<VOQConfig> config = VOQConfig::Instance();
  const bool hasStatUrl = config && !config->statUrl.empty();
  SetUp(hasStatUrl ? VOQConfig::StatUrl() : VOQConfig::ServerUrl(), /*withAppVersion=*/false);
}

void HttpStat::SendEvent(BigData record, std::function<void(bool done)> done) {
  // The record was taken by value, so setting its operation name and marker leaves the caller's
  // copy unchanged.
  record.method = wire::kStatApi;
  record.marker = wire::kMarkerValue;
  StartRequest<BaseResponseBean>(
      Serialised(record), BodyKind::Record, std::string(wire::kStatApi),
      [done = std::move(done)](bool success, const BaseResponseBean&) {
        if (done) done(success);
      },
      "POST");
}

}  // namespace VOQ
