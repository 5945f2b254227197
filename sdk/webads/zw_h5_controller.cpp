#include "sdk/webads/zw_h5_controller.h"

#include "sdk/core/sdk_platform.h"
#include "sdk/core/voq_log.h"
#include "sdk/webads/zw_track_listener.h"
#include "sdk/webads/zw_web_sdk.h"

namespace Zw {

ZwH5Controller& ZwH5Controller::Instance() {
  static ZwH5Controller controller;
  return controller;
}

void ZwH5Controller::OpenH5Url(const ZwH5Bean& data,
                               std::shared_ptr<IAdInteractionListener> listener) {
  VOQ::VOQLog::LogSerialize(MaskedForLog(data));
  auto proxy = std::make_shared<ZwTrackListener>(std::move(listener));
  VOQ::SdkPlatform::Current().webView->openH5UrlFromHolo(data.ToJson(), std::move(proxy));
}

}  // namespace Zw
