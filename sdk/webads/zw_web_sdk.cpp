#include "sdk/webads/zw_web_sdk.h"

#include <utility>

namespace Zw {
namespace {

std::shared_ptr<ZwWebSdk>& Installed() {
  static std::shared_ptr<ZwWebSdk> sdk;
  return sdk;
}

}  // namespace

ZwWebSdk* ZwWebSdk::Instance() {
  return Installed().get();
}

void ZwWebSdk::SetInstance(std::shared_ptr<ZwWebSdk> sdk) {
  Installed() = std::move(sdk);
}

}  // namespace Zw
