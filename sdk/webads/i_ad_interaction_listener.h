/*
 * Declares the callbacks for a web-ad page's loading, navigation, closing and its stay and double
 * dialogs. All are pure, so an implementer such as H5AdInteractionListener must define each one.
 */
#pragma once

#include <string>

namespace Zw {

// Receives the events of one web-ad page, on the main thread.
class IAdInteractionListener {
 public:
  // Virtual, so that deleting an implementer through this interface runs its own destructor.
  virtual ~IAdInteractionListener() = default;

  virtual void OnPageClick(int count) = 0;
  virtual void OnPageError(const std::string& originalUrl, const std::string& errorUrl) = 0;
  virtual void OnPageJump(const std::string& jumpUrl) = 0;
  virtual void OnPageGooglePlayJump(const std::string& jumpUrl) = 0;
  virtual void OnPageRefresh(const std::string& refreshUrl) = 0;
  virtual void OnPageStart() = 0;
  virtual void OnPageLoad() = 0;
  virtual void OnPageClose(bool isReward, bool isDouble) = 0;
  virtual void OnStayShow() = 0;
  virtual void OnStayClick() = 0;
  virtual void OnStayDismiss() = 0;
  virtual void OnDoubleShow() = 0;
  virtual void OnDoubleGoClick() = 0;
  virtual void OnDoubleGiveUpClick() = 0;
};

}  // namespace Zw
