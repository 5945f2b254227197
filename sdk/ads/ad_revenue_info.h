#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "sdk/ads/adapters/max_sdk.h"

namespace VOQ {

// The revenue record of one paid impression, sent to analytics as JSON. A record copied from a
// MAX ad description has every field; one the Bigo Ads or NetMarvel adapters fill by hand keeps
// the fields they leave alone null.
struct AdInfoExtra {
  std::optional<std::string> requestCode;
  std::optional<std::string> AdUnitIdentifier;
  std::optional<std::string> AdFormat;
  std::optional<std::string> NetworkName;
  std::optional<std::string> NetworkPlacement;
  std::optional<std::string> Placement;
  std::optional<std::string> CreativeIdentifier;
  double Revenue = 0;
  std::optional<std::string> RevenuePrecision;
  std::optional<std::string> DspName;
  nlohmann::json WaterfallInfo;

  // Every field null, revenue 0.
  AdInfoExtra() = default;
  // The ten network fields of a MAX impression; `requestCode` stays null until set.
  explicit AdInfoExtra(const MaxAdInfo& info);

  // The record's JSON object, with its keys in field order.
  std::string ToJson() const;
};

}  // namespace VOQ
