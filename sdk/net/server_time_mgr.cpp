#include "sdk/net/server_time_mgr.h"

#include <cctype>

#include "engine/prefs/prefs.h"
#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

struct State {
  double serverSeconds = 0;
  double syncRealtime = 0;
  int lastDate = 0;  // yyyymmdd
  int lastMinute = 0;
};

State& state() {
  static State s;
  return s;
}

const engine::Clock*& clockOverride() {
  static const engine::Clock* clock = nullptr;
  return clock;
}

double RunningTime() {
  if (const engine::Clock* clock = clockOverride()) return clock->Now();
  static const engine::SteadyClock steady;
  static const double start = steady.Now();
  return steady.Now() - start;
}

std::optional<int> Digits(std::string_view text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

int DateKey(std::chrono::sys_seconds at) {
  const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(at)};
  return static_cast<int>(date.year()) * 10000 + static_cast<int>(unsigned(date.month())) * 100 +
         static_cast<int>(unsigned(date.day()));
}

}  // namespace

std::optional<int64_t> ServerTimeMgr::ParseServerTime(std::string_view text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  const std::chrono::sys_seconds at = std::chrono::sys_days(date) + std::chrono::hours(*hour) +
                                      std::chrono::minutes(*minute) + std::chrono::seconds(*second);
  return at.time_since_epoch().count();
}

bool ServerTimeMgr::SetServerTime(std::string_view serverTime) {
  const std::optional<int64_t> seconds = ParseServerTime(serverTime);
  if (!seconds) {
    VOQLog::LogError("server time \"" + std::string(serverTime) + "\" is not " +
                     std::string(kFormatDescription));
    return false;
  }
  State& s = state();
  s.serverSeconds = static_cast<double>(*seconds);
  s.syncRealtime = RunningTime();
  const std::chrono::sys_seconds now = GetRealDateTime();
  s.lastDate = DateKey(now);
  s.lastMinute = static_cast<int>(
      std::chrono::hh_mm_ss(now - std::chrono::floor<std::chrono::days>(now)).minutes().count());
  return true;
}

std::chrono::sys_seconds ServerTimeMgr::GetRealDateTime() {
  const State& s = state();
  const auto elapsed = static_cast<int64_t>(RunningTime() - s.syncRealtime);
  return std::chrono::sys_seconds(
      std::chrono::seconds(static_cast<int64_t>(s.serverSeconds) + elapsed));
}

double ServerTimeMgr::GetRealTimeStamp() {
  const State& s = state();
  if (s.serverSeconds == 0) return 0;
  return s.serverSeconds + (RunningTime() - s.syncRealtime);
}

double ServerTimeMgr::GetRealtimeSinceStartup() {
  return RunningTime() - state().syncRealtime;
}

bool ServerTimeMgr::IsNextDay() {
  State& s = state();
  if (s.serverSeconds == 0) return false;
  const int today = DateKey(GetRealDateTime());
  if (today == s.lastDate) return false;
  s.lastDate = today;
  return true;
}

bool ServerTimeMgr::IsOtherDay() {
  State& s = state();
  engine::Prefs& prefs = engine::PlayerPrefs();
  if (prefs.GetInt(kOtherDayKey) == s.lastDate) return false;
  prefs.SetInt(kOtherDayKey, s.lastDate);
  return true;
}

void ServerTimeMgr::SetClock(const engine::Clock* clock) {
  clockOverride() = clock;
}

void ServerTimeMgr::Reset() {
  state() = State{};
}

}  // namespace VOQ
