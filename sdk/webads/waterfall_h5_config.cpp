/*
 * Builds the whole web-ad configuration from one JSON text, all or nothing: an error in any nested
 * page, text or scene makes Parse log it and return nullopt.
 */
#include "sdk/webads/waterfall_h5_config.h"

#include <stdexcept>

#include "sdk/core/voq_log.h"
#include "sdk/webads/json_member.h"

namespace VOQ {

std::optional<WaterfallH5Config> WaterfallH5Config::Parse(std::string_view text) {
  try {
    return nlohmann::json::parse(text).get<WaterfallH5Config>();
  } catch (const nlohmann::json::exception& e) {
    VOQLog::LogError(std::string("web-ad configuration does not read: ") + e.what());
  } catch (const std::invalid_argument& e) {
    // Needed beside the handler above, as the JSON library's exceptions do not derive from
    // std::invalid_argument, which the hour windows and the object check throw.
    VOQLog::LogError(std::string("web-ad configuration does not read: ") + e.what());
  }
  return std::nullopt;
}

void to_json(nlohmann::json& j, const WaterfallH5Config& v) {
  j = nlohmann::json{{"urls", v.urls}, {"txt", v.txt}, {"adScenes", v.adScenes}};
}

void from_json(const nlohmann::json& j, WaterfallH5Config& v) {
  // On an array find reports every key as missing, so without this check "[]" would pass as an
  // empty configuration.
  if (!j.is_object()) throw std::invalid_argument("the web-ad configuration is not an object");
  ReadMember(j, "urls", v.urls);
  ReadMember(j, "txt", v.txt);
  ReadMember(j, "adScenes", v.adScenes);
}

}  // namespace VOQ
