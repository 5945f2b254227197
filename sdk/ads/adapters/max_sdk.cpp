#include "sdk/ads/adapters/max_sdk.h"

#include <utility>

namespace VOQ {
namespace {

std::shared_ptr<MaxSdk>& Installed() {
  static std::shared_ptr<MaxSdk> sdk;
  return sdk;
}

}  // namespace

std::string MaxAdInfo::ToString() const {
  return "unit " + adUnitIdentifier + ", format " + adFormat + ", network " + networkName +
         ", placement " + networkPlacement + ", creative " + creativeIdentifier + ", revenue " +
         std::to_string(revenue) + " (" + revenuePrecision + ")";
}

std::string MaxErrorInfo::ToString() const {
  return "code " + std::to_string(code) + " (" + codeName + "): " + message;
}

MaxSdk* MaxSdk::Instance() {
  return Installed().get();
}

void MaxSdk::SetInstance(std::shared_ptr<MaxSdk> sdk) {
  Installed() = std::move(sdk);
}

}  // namespace VOQ
