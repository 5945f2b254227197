#include "sdk/analytics/row_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace VOQ::testing {
namespace {

using namespace std::chrono;

// Runs the test in a zone of its own, the process's zone restored afterwards.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone) {
    const char* saved = std::getenv("TZ");
    if (saved) saved_ = saved;
    hadZone_ = saved != nullptr;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (hadZone_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string saved_;
  bool hadZone_ = false;
};

// Rows of one minute after another, across both daylight-saving changes of a zone: the
// skipped hour in March and the hour repeated in November.
TEST(RowClockTest, GivesWhatTheZoneRulesGiveForEveryRow) {
  const ZoneGuard zone("America/New_York");
  std::vector<Utils::LocalTime> times;
  for (const local_days day : {local_days{year{2024} / 3 / 10}, local_days{year{2024} / 11 / 3}})
    for (minutes m{50}; m < minutes{190}; m += minutes{7})
      for (const auto within : {seconds{0}, seconds{31}, seconds{59}})
        times.push_back(day + m + within + microseconds{250});
  times.push_back(local_days{year{2024} / 6 / 1} + hours{12});  // back to an earlier minute

  RowClock clock;
  for (const Utils::LocalTime local : times) {
    EXPECT_EQ(clock.RowTime(local), Utils::ConvertTimeToUtc(local, 8))
        << local.time_since_epoch().count();
  }
}

}  // namespace
}  // namespace VOQ::testing
