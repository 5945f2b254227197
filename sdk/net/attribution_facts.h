#pragma once

#include <string>

namespace VOQ {

// What the backend calls take from the attribution record: its channel (the media source) and
// site id. Empty until attribution arrives and sets them. Main thread.
struct AttributionFacts {
  std::string channel;
  std::string siteId;

  static const AttributionFacts& Current();
  static void Set(AttributionFacts facts);
};

}  // namespace VOQ
