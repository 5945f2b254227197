#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/webads/i_ad_interaction_listener.h"

namespace Zw {

// The listener object the web-ad SDK calls for one page, by the method names of its listener
// interface. The SDK calls from its own thread; each call is posted to the main-thread queue and
// forwarded there, in the order the calls came, to `listener`. Without a listener every call is
// ignored. Any thread.
class ZwTrackListener {
 public:
  // The web-ad SDK's name of the listener interface this object implements.
  static constexpr std::string_view kJavaInterface = "com.zw.h5.listener.ZwTrackListener";

  explicit ZwTrackListener(std::shared_ptr<IAdInteractionListener> listener)
      : listener_(std::move(listener)) {}

  void onPageClick(int count);
  void onPageError(const std::string& originalUrl, const std::string& errorUrl);
  void onPageJump(const std::string& jumpUrl);
  void onPageGooglePlayJump(const std::string& jumpUrl);
  void onPageRefresh(const std::string& refreshUrl);
  void onPageStart();
  void onPageLoad();
  void onPageClose(bool isReward, bool isDouble);
  void onStayShow();
  void onStayClick();
  void onStayDismiss();
  void onDoubleShow();
  void onDoubleGoClick();
  void onDoubleGiveUpClick();

 private:
  void Post(std::function<void(IAdInteractionListener&)> call);

  const std::shared_ptr<IAdInteractionListener> listener_;
};

}  // namespace Zw
