/*
 * Holds the one environment the ad code asks, built on first use, and answers each question with
 * the installed function or, where that is empty, a default.
 */
#include "sdk/ads/ad_environment.h"

#include <ctime>
#include <utility>

namespace VOQ {
namespace {

AdEnvironment& Storage() {
  static AdEnvironment environment;
  return environment;
}

// The time is fixed at midnight so that the text stays equal all day and can be compared as a day
// key.
std::string LocalDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d 00:00:00", &local);
  return text;
}

}  // namespace

const AdEnvironment& AdEnvironment::Current() {
  return Storage();
}

void AdEnvironment::Set(AdEnvironment environment) {
  Storage() = std::move(environment);
}

int AdEnvironment::ActiveDay() const {
  return activeDay ? activeDay() : 1;
}

std::optional<std::string> AdEnvironment::MediaSource() const {
  return mediaSource ? mediaSource() : std::nullopt;
}

std::string AdEnvironment::Today() const {
  return today ? today() : LocalDateText();
}

void AdEnvironment::FetchStrategy(std::string_view bizCode, StrategyDone done) const {
  if (fetchStrategy) {
    fetchStrategy(bizCode, std::move(done));
  } else if (done) {
    // Answers before FetchStrategy returns, so the callback must be ready to run inside the
    // caller's own call.
    done(false, {});
  }
}

}  // namespace VOQ
