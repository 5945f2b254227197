/*
 * Formats ad and error records as text; revenue goes through std::to_string, which keeps six
 * decimals, so 0.0000004 reads as 0.000000.
 */
#include "sdk/ads/adapters/max_sdk.h"

#include <string>

namespace VOQ {

std::string MaxAdInfo::ToString() const {
  return "unit " + adUnitIdentifier + ", format " + adFormat + ", network " + networkName +
         ", placement " + networkPlacement + ", creative " + creativeIdentifier + ", revenue " +
         std::to_string(revenue) + " (" + revenuePrecision + ")";
}

std::string MaxErrorInfo::ToString() const {
  return "code " + std::to_string(code) + " (" + codeName + "): " + message;
}

}  // namespace VOQ
