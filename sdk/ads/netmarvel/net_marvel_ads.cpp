/*
 * Drives one Java ad object by method name. The constructor creates it and attaches the listener
 * proxy, so the proxy is in place before Load can be called; the other methods check the object
 * first, since creation may have given null.
 */
#include "sdk/ads/netmarvel/net_marvel_ads.h"

#include <utility>

#include "sdk/ads/netmarvel/net_ad_listener.h"
#include "sdk/core/sdk_platform.h"
#include "sdk/core/voq_log.h"

namespace VOQ {

NetMarvelAdWrapper::NetMarvelAdWrapper(std::string_view javaClass, const std::string& placementId,
                                       std::weak_ptr<AdInteractionListener> listener)
    : androidJavaObject_(SdkPlatform::Current().netMarvel->NewObject(javaClass, placementId)) {
  if (!androidJavaObject_) {
    VOQLog::LogError("NetMarvel: no Java class " + std::string(javaClass));
    return;
  }
  // The Java object shares ownership of the proxy, so the wrapper keeps no pointer to it.
  androidJavaObject_->CallSetListener(std::make_shared<NetAdListener>(std::move(listener)));
}

void NetMarvelAdWrapper::Load() {
  if (androidJavaObject_) androidJavaObject_->Call("load");
}

void NetMarvelAdWrapper::Show() {
  if (androidJavaObject_) androidJavaObject_->Call("show");
}

bool NetMarvelAdWrapper::IsReady() const {
  return androidJavaObject_ && androidJavaObject_->CallBool("isReady");
}

}  // namespace VOQ
