#include "sdk/analytics/big_data_records.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace VOQ {
namespace {

class RowWriter {
 public:
  RowWriter& operator()(std::string_view text) {
    row_.append(text.empty() ? BigDataRow::kEmptyText : text);
    row_.append(BigDataRow::kColumnSeparator);
    return *this;
  }
  RowWriter& operator()(int n) {
    row_.append(std::to_string(n));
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

template <typename Duration>
std::string StampOf(Duration sinceEpoch, bool withTime) {
  using namespace std::chrono;
  const auto day = floor<days>(sinceEpoch);
  const year_month_day date{sys_days{day}};
  const hh_mm_ss clock{floor<seconds>(sinceEpoch - day)};
  char text[32];
  if (withTime) {
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()));
  } else {
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
  }
  return text;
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
  RowWriter w;
  w(log_time)(
      create_date)(sdk_version_code)(sdk_version_name)(product_version_code)(product_version_name)(service_version)(data_version)(imei_id)(android_id)(google_id)(bat_id)(appkey)(conf_version_id)(event_name)(event_info)(event_value)(event_status)(error_msg)(event_id)(request_id)(od_id)(user_id)(idfa)(idfv)(ivpn)(ivm)(iagent)(iroot);
  return w.Finish();
}

std::string BigDataUserInfo::ToRow() const {
  RowWriter w;
  w(log_time)(create_date)(
      sdk_version_code)(sdk_version_name)(product_version_code)(product_version_name)(service_sersion)(data_version)(imei_id)(android_id)(google_id)(bat_id)(appkey)(usr_id)(channel_code)(country_code_client)(province)(city)(longitude)(latitude)(languange)(brand)(model)(model_type)(network_type)(resolution)(operators)(platform)(os_version_code)(os_version_name)(biz_sdk_version)(fb_install)(oa_id)(request_id)(user_id)(installer)(mac)(idfa)(idfv)(agency)(extend_data)(ivpn)(ivm)(iagent)(iroot);
  return w.Finish();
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
