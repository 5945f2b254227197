#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sdk/webads/zw_track_listener.h"

namespace Zw {

// The web-ad SDK of the platform as the bridge sees it: it opens a page from the display options'
// JSON text and reports the page's events to the listener object, from its own thread, ending
// each page with exactly one onPageClose. The platform installs it as VOQ::SdkPlatform::webView.
class ZwWebSdk {
 public:
  // The platform's names of the SDK class, its static object and the open call.
  static constexpr std::string_view kClassName = "com.zw.h5.ZwWebSDK";
  static constexpr std::string_view kCompanionField = "Companion";
  static constexpr std::string_view kOpenMethod = "openH5UrlFromHolo";

  virtual ~ZwWebSdk() = default;

  virtual void openH5UrlFromHolo(const std::string& beanJson,
                                 std::shared_ptr<ZwTrackListener> listener) = 0;
};

}  // namespace Zw
