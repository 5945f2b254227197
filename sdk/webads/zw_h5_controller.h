#pragma once

#include <memory>

#include "sdk/webads/i_ad_interaction_listener.h"
#include "sdk/webads/zw_h5_bean.h"

namespace Zw {

// The bridge to the platform's web-ad SDK: opens a page from its display options with a new
// listener object forwarding to `listener`. Main thread.
class ZwH5Controller {
 public:
  static ZwH5Controller& Instance();

  // Logs the options (advertising id masked) and hands their JSON text to the platform's web-ad
  // SDK (whose null object, with none installed, ends the page at once unpaid).
  void OpenH5Url(const ZwH5Bean& data, std::shared_ptr<IAdInteractionListener> listener);

 private:
  ZwH5Controller() = default;
};

}  // namespace Zw
