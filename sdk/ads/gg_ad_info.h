#pragma once

#include <string>

namespace VOQ {

// The loaded ad of one full-screen adapter.
struct GGAdInfo {
  std::string adUnitId;
  // Revenue of the loaded ad as the network reports it; 0 when nothing is loaded.
  double revenue = 0;
  // The network that filled the loaded ad; empty when nothing is loaded.
  std::string networkName;
  // The unit's base price, for the adapters that bid against it.
  double floor = 0;

  void ClearLoaded() {
    revenue = 0;
    networkName.clear();
  }
};

}  // namespace VOQ
