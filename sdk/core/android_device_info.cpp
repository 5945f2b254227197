/*
 * Answers questions about the device by passing them through the bridge, and keeps the few answers
 * that are read once. The unique id takes its own path: getUniqueId answers from storage or sends
 * a request, and UniqueIdCallback stores the reply and passes it on. Mail, store page and toast
 * requests go out through the same bridge. After OnDestroy, a late id reply is ignored.
 */
#include "sdk/core/android_device_info.h"

#include <exception>
#include <utility>

#include "engine/log/log.h"
#include "sdk/core/installation_ids.h"

namespace VOQ {

namespace helper = java_device_helper;

// Call goes through bridge_, so bridge_ has to be initialised before oaid_ and idfv_. Both ids are
// read here once and not refreshed later.
AndroidDeviceInfo::AndroidDeviceInfo(std::shared_ptr<DeviceBridge> bridge)
    : bridge_(std::move(bridge)),
      facts_(bridge_->EngineFacts()),
      oaid_(Call(helper::kGetOaid)),
      idfv_(Call(helper::kGetIdfv)) {}

std::string AndroidDeviceInfo::MailText(std::string_view versionName, std::string_view uniqueId,
                                        std::string_view content) {
  std::string text(content);
  text += "\n\n--------\nApp version: ";
  text += versionName;
  text += "\nUser ID: ";
  text += uniqueId;
  text += "\n";
  return text;
}

// With a stored id the callback runs before this returns; otherwise it runs when the bridge
// replies. Callers must cope with both orders. A second call made while a request is open replaces
// the waiting callback, and the first caller then gets no answer.
void AndroidDeviceInfo::getUniqueId(iDeviceInfo::IdCallback callback) {
  const std::string stored = installation_ids::StoredUniqueId();
  if (!stored.empty()) {
    uniqueId_ = stored;
    if (callback) callback(stored);
    return;
  }
  pendingUniqueId_ = std::move(callback);
  bridge_->RequestUniqueId([this, alive = lifetime_.watch()](std::string id) {
    // The token is tested before this object is touched, since the reply may come after the
    // component has gone.
    if (alive) UniqueIdCallback(id);
  });
}

void AndroidDeviceInfo::UniqueIdCallback(const std::string& id) {
  uniqueId_ = id;
  installation_ids::StoreUniqueId(id);
  // The member is emptied before the call, so a second reply can't run the same callback twice,
  // and the callback may itself call getUniqueId without its new request being wiped.
  if (pendingUniqueId_) std::exchange(pendingUniqueId_, nullptr)(id);
}

// Gives the same id as getUniqueId. The stored copy covers the time before an id has been obtained
// in this run.
std::string AndroidDeviceInfo::gaid() const {
  return uniqueId_.empty() ? installation_ids::StoredUniqueId() : uniqueId_;
}

std::string AndroidDeviceInfo::privateId() {
  return installation_ids::PrivateId(privateId_);
}

// Asks the bridge on each call, as do the other getters built on Call and CallFlag, so a caller
// that needs the value often should keep it.
std::string AndroidDeviceInfo::androidId() const {
  return Call(helper::kGetAndroidId);
}
std::string AndroidDeviceInfo::country() const {
  return Call(helper::kGetCountry);
}
bool AndroidDeviceInfo::isIpad() const {
  return CallFlag(helper::kIsIpad);
}
std::string AndroidDeviceInfo::getNetworkType() const {
  return Call(helper::kGetNetworkType);
}
std::string AndroidDeviceInfo::getPhoneScreen() const {
  return Call(helper::kGetPhoneScreen);
}
std::string AndroidDeviceInfo::getOperator() const {
  return Call(helper::kGetOperator);
}
std::string AndroidDeviceInfo::getOsVersionCode() const {
  return Call(helper::kGetOsVersionCode);
}
std::string AndroidDeviceInfo::getOsVersionName() const {
  return Call(helper::kGetOsVersionName);
}
std::string AndroidDeviceInfo::getMac() const {
  return Call(helper::kGetMac);
}
bool AndroidDeviceInfo::isVpn() const {
  return CallFlag(helper::kIsVpn);
}
bool AndroidDeviceInfo::isRoot() const {
  return CallFlag(helper::kIsRoot);
}
bool AndroidDeviceInfo::isNetAgency() const {
  return CallFlag(helper::kIsNetAgency);
}
std::string AndroidDeviceInfo::VersionCode() const {
  return Call(helper::kGetVersionCode);
}
bool AndroidDeviceInfo::isEmulator() const {
  return CallFlag(helper::kIsEmulator);
}
std::string AndroidDeviceInfo::userAgent() const {
  return Call(helper::kGetUserAgent);
}

// False can also mean that the lookup threw; the log tells the two apart.
bool AndroidDeviceInfo::getAppInstall(std::string_view package) const {
  try {
    return bridge_->IsAppInstalled(package);
  } catch (const std::exception& e) {
    engine::LogError(e.what());
    return false;
  }
}

void AndroidDeviceInfo::sendMail(std::string_view mail, std::string_view subject,
                                 std::string_view content, const std::vector<std::string>& ml) {
  try {
    MailRequest request;
    request.recipients = {std::string(mail)};
    request.subject = subject;
    // The support footer uses the gaid() value, which is an empty User ID when none is held or
    // stored.
    request.text = MailText(VersionName(), gaid(), content);
    request.extraTexts = ml;
    request.chooserTitle = kMailChooserTitle;
    // A failure here is logged and not passed on, so the caller doesn't learn whether the mail was
    // started.
    bridge_->StartMail(request);
  } catch (const std::exception& e) {
    engine::LogError(std::string("sendMail failed: ") + e.what());
  }
}

void AndroidDeviceInfo::ShowAppReview() {
  bridge_->OpenUrl(std::string(kStoreLinkPrefix) + pkgName());
}

void AndroidDeviceInfo::ShowToast(std::string_view content, float seconds) {
  bridge_->ShowToast(content, seconds);
}

void AndroidDeviceInfo::OnDestroy() {
  lifetime_.End();
}

std::string AndroidDeviceInfo::Call(std::string_view method) const {
  return bridge_->CallString(method);
}

bool AndroidDeviceInfo::CallFlag(std::string_view method) const {
  return bridge_->CallBool(method);
}

}  // namespace VOQ
