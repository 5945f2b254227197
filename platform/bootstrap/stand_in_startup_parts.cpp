/*
 * Starting AppsFlyer here logs one line and adds a component to the holder; that component's Start
 * then publishes an organic install as the conversion answer.
 */
#include "platform/bootstrap/stand_in_startup_parts.h"

#include "engine/scene/component.h"
#include "sdk/core/af_conversion_info.h"
#include "sdk/core/events.h"
#include "sdk/core/voq_log.h"
#include "sdk/net/attribution_facts.h"

namespace platform {
namespace {

// Answers AppsFlyer's conversion request once, before its first frame update.
class StandInConversion final : public engine::Component {
 protected:
  void Start() override {
    VOQ::AFConversionInfo record;
    record.success = true;
    record.channel = std::string(StandInStartupParts::kOrganicChannel);
    record.conversionData = R"({"af_status":"Organic"})";
    // The facts are stored before the event goes out, so a handler that reads them finds this
    // channel. siteId keeps the record's default.
    VOQ::AttributionFacts::Set({record.channel, record.siteId});
    VOQ::Events::OnConversionDataFinish(record);
  }
};

}  // namespace

void StandInStartupParts::StartAppsFlyer(engine::GameObject& holder, const std::string&,
                                         const std::string& appId, bool debug) {
  VOQ::VOQLog::Log("stand-in AppsFlyer started for " + appId + (debug ? " (debug)" : ""));
  holder.AddComponent<StandInConversion>();
}

}  // namespace platform
