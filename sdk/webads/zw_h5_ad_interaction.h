#pragma once

#include <functional>
#include <string>

namespace Zw {

// A caller's optional handlers of one web-ad page's events; all unset when made.
struct ZwH5AdInteraction {
  std::function<void(int count)> onPageClick;
  std::function<void(const std::string& originalUrl, const std::string& errorUrl)> onPageError;
  std::function<void(const std::string& jumpUrl)> onPageJump;
  std::function<void(const std::string& jumpUrl)> onPageGooglePlayJump;
  std::function<void(const std::string& refreshUrl)> onPageRefresh;
  std::function<void()> onPageStart;
  std::function<void()> onPageLoad;
  std::function<void(bool isReward, bool isDouble)> onPageClose;
  std::function<void()> onStayShow;
  std::function<void()> onStayClick;
  std::function<void()> onStayDismiss;
  std::function<void()> onDoubleShow;
  std::function<void()> onDoubleGoClick;
  std::function<void()> onDoubleGiveUpClick;
};

}  // namespace Zw
