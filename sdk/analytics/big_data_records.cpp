#include "sdk/analytics/big_data_records.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace VOQ {
namespace {

// Counts the characters of a row, so that RowWriter writes it into one allocation of its size.
class RowSize {
 public:
  RowSize& operator()(std::string_view text) {
    size_ += (text.empty() ? BigDataRow::kEmptyText : text).size();
    size_ += BigDataRow::kColumnSeparator.size();
    return *this;
  }
  RowSize& operator()(int n) {
    char text[16];
    size_ += static_cast<size_t>(std::to_chars(text, text + sizeof text, n).ptr - text);
    size_ += BigDataRow::kColumnSeparator.size();
    return *this;
  }
  size_t size() const { return size_; }

 private:
  size_t size_ = 0;
};

class RowWriter {
 public:
  explicit RowWriter(size_t size) { row_.reserve(size); }

  RowWriter& operator()(std::string_view text) {
    row_.append(text.empty() ? BigDataRow::kEmptyText : text);
    row_.append(BigDataRow::kColumnSeparator);
    return *this;
  }
  RowWriter& operator()(int n) {
    char text[16];
    row_.append(text, std::to_chars(text, text + sizeof text, n).ptr);
    row_.append(BigDataRow::kColumnSeparator);
    return *this;
  }
  std::string Finish() {
    if (!row_.empty()) row_.resize(row_.size() - BigDataRow::kColumnSeparator.size());
    return std::move(row_);
  }

 private:
  std::string row_;
};

// The row of `columns`, a call that hands each column in order to the writer it is given.
template <typename Columns>
std::string RowOf(const Columns& columns) {
  RowSize size;
  columns(size);
  RowWriter writer(size.size());
  columns(writer);
  return writer.Finish();
}

// Writes `value` as `width` digits, zero-padded, ending at `end`.
char* WriteDigits(char* end, unsigned value, int width) {
  for (int i = 0; i < width; ++i, value /= 10) *--end = static_cast<char>('0' + value % 10);
  return end;
}

// "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd" of a time since the epoch, written by hand: the stamps
// are made for every event, and the C library's formatted output costs ten times as much.
template <typename Duration>
std::string StampOf(Duration sinceEpoch, bool withTime) {
  using namespace std::chrono;
  const auto day = floor<days>(sinceEpoch);
  const year_month_day date{sys_days{day}};
  const hh_mm_ss clock{floor<seconds>(sinceEpoch - day)};
  const int year = int(date.year());
  char text[48];
  size_t length = 10;
  if (year < 0 || year > 9999) {  // beyond four digits: as the C library writes them
    length = static_cast<size_t>(std::snprintf(text, 32, "%04d-%02u-%02u", year,
                                               unsigned(date.month()), unsigned(date.day())));
  } else {
    WriteDigits(text + 4, unsigned(year), 4);
    text[4] = '-';
    WriteDigits(text + 7, unsigned(date.month()), 2);
    text[7] = '-';
    WriteDigits(text + 10, unsigned(date.day()), 2);
  }
  if (withTime) {
    char* at = text + length;
    at[0] = ' ';
    WriteDigits(at + 3, unsigned(clock.hours().count()), 2);
    at[3] = ':';
    WriteDigits(at + 6, unsigned(clock.minutes().count()), 2);
    at[6] = ':';
    WriteDigits(at + 9, unsigned(clock.seconds().count()), 2);
    length += 9;
  }
  return std::string(text, length);
}

bool ReadNumber(std::string_view& text, size_t digits, int& out) {
  if (text.size() < digits) return false;
  const char* end = text.data() + digits;
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  if (ec != std::errc() || ptr != end) return false;
  text.remove_prefix(digits);
  return true;
}

bool Expect(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::string BigDataEventInfo::ToRow() const {
  return RowOf(
      [this](auto& w) {
        w(log_time)(create_date)(
            sdk_version_code)(sdk_version_name)(product_version_code)(product_version_name)(service_version)(data_version)(imei_id)(android_id)(google_id)(bat_id)(appkey)(conf_version_id)(event_name)(event_info)(event_value)(event_status)(error_msg)(event_id)(request_id)(od_id)(user_id)(idfa)(idfv)(ivpn)(ivm)(iagent)(iroot);
      });
}

std::string BigDataUserInfo::ToRow() const {
  return RowOf(
      [this](auto& w) {
        w(log_time)(
            create_date)(sdk_version_code)(sdk_version_name)(product_version_code)(product_version_name)(service_sersion)(data_version)(imei_id)(android_id)(google_id)(bat_id)(appkey)(usr_id)(channel_code)(country_code_client)(province)(city)(longitude)(latitude)(languange)(brand)(model)(model_type)(network_type)(resolution)(operators)(platform)(os_version_code)(os_version_name)(biz_sdk_version)(fb_install)(oa_id)(request_id)(user_id)(installer)(mac)(idfa)(idfv)(agency)(extend_data)(ivpn)(ivm)(iagent)(iroot);
      });
}

std::string BigDataTime::Stamp(Utils::LocalTime t) {
  return StampOf(t.time_since_epoch(), true);
}

std::string BigDataTime::Stamp(Utils::UtcTime t) {
  return StampOf(t.time_since_epoch(), true);
}

std::string BigDataTime::Day(Utils::UtcTime t) {
  return StampOf(t.time_since_epoch(), false);
}

std::optional<Utils::LocalTime> BigDataTime::ParseStamp(std::string_view text) {
  using namespace std::chrono;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!ReadNumber(text, 4, y) || !Expect(text, '-') || !ReadNumber(text, 2, mo) ||
      !Expect(text, '-') || !ReadNumber(text, 2, d) || !Expect(text, ' ') ||
      !ReadNumber(text, 2, h) || !Expect(text, ':') || !ReadNumber(text, 2, mi) ||
      !Expect(text, ':') || !ReadNumber(text, 2, s) || !text.empty())
    return std::nullopt;
  const year_month_day date{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  const auto sinceEpoch = sys_days{date}.time_since_epoch() + hours{h} + minutes{mi} + seconds{s};
  return Utils::LocalTime{duration_cast<microseconds>(sinceEpoch)};
}

}  // namespace VOQ
