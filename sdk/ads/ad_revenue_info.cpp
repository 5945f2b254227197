/*
 * Copies a MAX impression into the revenue record and writes the record as one JSON object for
 * analytics; the caller adds the show id between the two steps.
 */
#include "sdk/ads/ad_revenue_info.h"

namespace VOQ {
namespace {

// A missing text becomes JSON null, not an empty string, so its key is still present in the
// record.
nlohmann::ordered_json Text(const std::optional<std::string>& text) {
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace

AdInfoExtra::AdInfoExtra(const MaxAdInfo& info)
    : AdUnitIdentifier(info.adUnitIdentifier),
      AdFormat(info.adFormat),
      NetworkName(info.networkName),
      NetworkPlacement(info.networkPlacement),
      Placement(info.placement),
      CreativeIdentifier(info.creativeIdentifier),
      Revenue(info.revenue),
      RevenuePrecision(info.revenuePrecision),
      DspName(info.dspName),
      WaterfallInfo(info.waterfallInfo) {}

std::string AdInfoExtra::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  // ordered_json keeps insertion order, so the order of these assignments is the key order of the
  // output.
  json["requestCode"] = Text(requestCode);
  json["AdUnitIdentifier"] = Text(AdUnitIdentifier);
  json["AdFormat"] = Text(AdFormat);
  json["NetworkName"] = Text(NetworkName);
  json["NetworkPlacement"] = Text(NetworkPlacement);
  json["Placement"] = Text(Placement);
  json["CreativeIdentifier"] = Text(CreativeIdentifier);
  // A NaN or infinite revenue comes out as null, since JSON has no such numbers.
  json["Revenue"] = Revenue;
  json["RevenuePrecision"] = Text(RevenuePrecision);
  json["DspName"] = Text(DspName);
  json["WaterfallInfo"] = nlohmann::ordered_json(WaterfallInfo);
  // A text the network sent that is not valid UTF-8 is written with replacement characters
  // instead of failing the whole report.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace VOQ
