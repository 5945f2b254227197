#pragma once

#include <nlohmann/json.hpp>

namespace VOQ {

// Daily caps on how many requests of another format an interstitial or app-open ad may serve.
struct TypeBidding {
  int maxInsReplace = 0;
  int maxOpenReplace = 0;
};

struct AdCommonConfig {
  // Also report every MAX impression's revenue to Mintegral.
  bool mtgRoasOpen = false;
};

// Missing or null members keep their defaults.
void from_json(const nlohmann::json& j, TypeBidding& v);
void to_json(nlohmann::json& j, const TypeBidding& v);
void from_json(const nlohmann::json& j, AdCommonConfig& v);
void to_json(nlohmann::json& j, const AdCommonConfig& v);

}  // namespace VOQ
