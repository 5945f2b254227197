#include "sdk/webads/zw_track_listener.h"

#include "sdk/core/main_thread_dispatcher.h"

namespace Zw {

void ZwTrackListener::Post(std::function<void(IAdInteractionListener&)> call) {
  if (!listener_) return;
  VOQ::MainThreadDispatcher::Enqueue(
      [listener = listener_, call = std::move(call)] { call(*listener); });
}

void ZwTrackListener::onPageClick(int count) {
  Post([count](IAdInteractionListener& l) { l.OnPageClick(count); });
}
void ZwTrackListener::onPageError(const std::string& originalUrl, const std::string& errorUrl) {
  Post(
      [originalUrl, errorUrl](IAdInteractionListener& l) { l.OnPageError(originalUrl, errorUrl); });
}
void ZwTrackListener::onPageJump(const std::string& jumpUrl) {
  Post([jumpUrl](IAdInteractionListener& l) { l.OnPageJump(jumpUrl); });
}
void ZwTrackListener::onPageGooglePlayJump(const std::string& jumpUrl) {
  Post([jumpUrl](IAdInteractionListener& l) { l.OnPageGooglePlayJump(jumpUrl); });
}
void ZwTrackListener::onPageRefresh(const std::string& refreshUrl) {
  Post([refreshUrl](IAdInteractionListener& l) { l.OnPageRefresh(refreshUrl); });
}
void ZwTrackListener::onPageStart() {
  Post([](IAdInteractionListener& l) { l.OnPageStart(); });
}
void ZwTrackListener::onPageLoad() {
  Post([](IAdInteractionListener& l) { l.OnPageLoad(); });
}
void ZwTrackListener::onPageClose(bool isReward, bool isDouble) {
  Post([isReward, isDouble](IAdInteractionListener& l) { l.OnPageClose(isReward, isDouble); });
}
void ZwTrackListener::onStayShow() {
  Post([](IAdInteractionListener& l) { l.OnStayShow(); });
}
void ZwTrackListener::onStayClick() {
  Post([](IAdInteractionListener& l) { l.OnStayClick(); });
}
void ZwTrackListener::onStayDismiss() {
  Post([](IAdInteractionListener& l) { l.OnStayDismiss(); });
}
void ZwTrackListener::onDoubleShow() {
  Post([](IAdInteractionListener& l) { l.OnDoubleShow(); });
}
void ZwTrackListener::onDoubleGoClick() {
  Post([](IAdInteractionListener& l) { l.OnDoubleGoClick(); });
}
void ZwTrackListener::onDoubleGiveUpClick() {
  Post([](IAdInteractionListener& l) { l.OnDoubleGiveUpClick(); });
}

}  // namespace Zw
