#pragma once

#include <string>

namespace VOQ {

// The install's attribution: the first conversion data AppsFlyer delivered, or the failure it
// reported instead. Raised with Events::onConversionDataFinish.
struct AFConversionInfo {
  bool success = false;
  // The failure text.
  std::string message;
  // The raw conversion data text.
  std::string conversionData;
  // The media source.
  std::string channel;
  std::string agency;
  std::string siteId;
  std::string channelDetail;
};

}  // namespace VOQ
