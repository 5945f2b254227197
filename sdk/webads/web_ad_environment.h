#pragma once

#include <functional>
#include <string>

namespace VOQ {

// What the web ads need to know of the user and the device: the user's country and active-day
// number from the login, the device's advertising id and language. Empty members read the SDK
// (the start-up's user record, the device facts, the SDK's language); tests set their own.
// Main thread.
struct WebAdEnvironment {
  std::function<std::string()> country;
  std::function<std::string()> advertisingId;
  std::function<std::string()> language;
  std::function<int()> activeDays;

  static const WebAdEnvironment& Current();
  // Replaces the environment; empty members take their defaults.
  static void Set(WebAdEnvironment environment);

  std::string Country() const;
  std::string AdvertisingId() const;
  std::string Language() const;
  int ActiveDays() const;
};

}  // namespace VOQ
