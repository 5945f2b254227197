/*
 * Checks how event times and event rows turn into text. A table of days and times of day goes to
 * BigDataTime both as UTC and as local time, and both must print the same digits because
 * formatting applies no zone shift. Reading a stamp back must refuse text that is malformed or
 * names no real moment. The row test rebuilds its expected columns separately and compares the
 * whole string.
 */
#include "sdk/analytics/big_data_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VOQ::testing {
namespace {

using namespace std::chrono;

TEST(BigDataTimeTest, StampsAndDaysAndTheirReadingBack) {
  struct Case {
    sys_days day;
    microseconds time;
    std::string stamp;
  };
  const std::vector<Case> cases = {
      {sys_days{year{2024} / 3 / 10}, hours{12}, "2024-03-10 12:00:00"},
      {sys_days{year{1970} / 1 / 1}, microseconds{0}, "1970-01-01 00:00:00"},
      {sys_days{year{1999} / 12 / 31}, hours{24} - microseconds{1}, "1999-12-31 23:59:59"},
      {sys_days{year{1969} / 12 / 31}, hours{23} + minutes{5} + seconds{9}, "1969-12-31 23:05:09"},
      {sys_days{year{1} / 2 / 3}, hours{4} + minutes{5} + seconds{6}, "0001-02-03 04:05:06"},
      {sys_days{year{9999} / 12 / 31}, hours{1}, "9999-12-31 01:00:00"},
      {sys_days{year{12345} / 1 / 2}, hours{3}, "12345-01-02 03:00:00"},
      {sys_days{year{-1} / 1 / 2}, hours{3}, "-001-01-02 03:00:00"},
  };
  for (const Case& c : cases) {
    // Days plus microseconds give one signed count. 1969-12-31 23:05:09 is -3291 seconds, so the
    // split into day and time has to round down; truncating towards zero would land on 1970-01-01.
    const Utils::UtcTime utc{c.day.time_since_epoch() + c.time};
    const Utils::LocalTime local{utc.time_since_epoch()};
    EXPECT_EQ(BigDataTime::Stamp(utc), c.stamp);
    EXPECT_EQ(BigDataTime::Stamp(local), c.stamp);
    // The tail " 12:00:00" is nine characters, so cutting from the end leaves the day even when
    // the year has five digits.
    EXPECT_EQ(BigDataTime::Day(utc), c.stamp.substr(0, c.stamp.size() - 9));
  }
  EXPECT_EQ(BigDataTime::ParseStamp("2024-03-10 12:00:00"),
            Utils::LocalTime{(sys_days{year{2024} / 3 / 10} + hours{12}).time_since_epoch()});
  // One fault each: a day February lacks, hour 24, no seconds, a T for the space, and a five-digit
  // year, which Stamp writes but ParseStamp refuses.
  for (const char* text : {"2024-02-30 12:00:00", "2024-03-10 24:00:00", "2024-03-10 12:00",
                           "2024-03-10T12:00:00", "12345-01-02 03:00:00"})
    EXPECT_EQ(BigDataTime::ParseStamp(text), std::nullopt) << text;
}

// A row's columns in order, the empty ones as the placeholder, numbers in full.
TEST(BigDataRowTest, EventRowsWriteEveryColumnInOrder) {
  BigDataEventInfo info;
  info.log_time = "2024-03-10 20:00:00";
  info.event_name = "e";
  // Written as a subtraction because 2147483648 does not fit an int, so the lowest int has no
  // direct literal.
  info.event_id = -2147483647 - 1;
  info.event_status = 2147483647;
  info.iroot = 1;
  const std::string row = info.ToRow();
  std::string expected = "2024-03-10 20:00:00";
  // Column 0 is already in the string, so each of the 28 others adds its separator first. Unset
  // numbers print as 0, unset texts as the placeholder.
  for (int column = 1; column < 29; ++column) {
    expected += BigDataRow::kColumnSeparator;
    expected += column == 14   ? "e"
                : column == 17 ? "2147483647"
                : column == 19 ? "-2147483648"
                : column == 28 ? "1"
                : column == 6 || column == 7 || (column >= 25 && column <= 27)
                    ? "0"
                    : std::string(BigDataRow::kEmptyText);
  }
  EXPECT_EQ(row, expected);
  // The slack allowed is one separator; a buffer grown by repeated appends would usually exceed
  // it.
  EXPECT_LE(row.capacity(), row.size() + BigDataRow::kColumnSeparator.size())
      << "written into one allocation of its size";
}

}  // namespace
}  // namespace VOQ::testing
