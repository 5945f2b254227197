#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/utils.h"

namespace VOQ {

// One row (or batch) waiting for upload, as kept in the pending file.
struct BigDataFinalData {
  std::string logs;
  std::string createDate;  // local time, BigDataTime::kStampFormat
  int times = 0;           // upload attempts so far

  bool operator==(const BigDataFinalData&) const = default;
};

// An event held in memory while the device is offline or has no id yet.
struct BigDataSaveData {
  std::string name;
  int id = 0;
  std::string value;
  std::string msg;
  int status = 0;
  std::string info;
};

// Rows are the values of a record's members in order, each followed by kColumnSeparator, the
// last one removed; batches are rows joined by kRowSeparator. The ASCII unit and record
// separators never occur in the texts the SDK writes, so the layout cannot be broken by a value.
struct BigDataRow {
  static constexpr std::string_view kColumnSeparator = "\x1f";
  static constexpr std::string_view kRowSeparator = "\x1e";
  // Written in place of an empty text.
  static constexpr std::string_view kEmptyText = "null";
};

// The SDK's own event row: 29 columns.
struct BigDataEventInfo {
  std::string log_time;
  std::string create_date;
  std::string sdk_version_code;
  std::string sdk_version_name;
  std::string product_version_code;
  std::string product_version_name;
  int service_version = 0;
  int data_version = 0;
  std::string imei_id;
  std::string android_id;
  std::string google_id;
  std::string bat_id;
  std::string appkey;
  std::string conf_version_id;
  std::string event_name;
  std::string event_info;
  std::string event_value;
  int event_status = 0;
  std::string error_msg;
  int event_id = 0;
  std::string request_id;
  std::string od_id;
  std::string user_id;
  std::string idfa;
  std::string idfv;
  int ivpn = 0;
  int ivm = 0;
  int iagent = 0;
  int iroot = 0;

  // Where "request_id" stands in the row, counted from 0.
  static constexpr size_t kRequestIdColumn = 20;

  std::string ToRow() const;
};

// The user and device row: 45 columns.
struct BigDataUserInfo {
  std::string log_time;
  std::string create_date;
  std::string sdk_version_code;
  std::string sdk_version_name;
  std::string product_version_code;
  std::string product_version_name;
  int service_sersion = 0;
  int data_version = 0;
  std::string imei_id;
  std::string android_id;
  std::string google_id;
  std::string bat_id;
  std::string appkey;
  std::string usr_id;
  std::string channel_code;
  std::string country_code_client;
  std::string province;
  std::string city;
  std::string longitude;
  std::string latitude;
  std::string languange;
  std::string brand;
  std::string model;
  int model_type = 0;
  std::string network_type;
  std::string resolution;
  std::string operators;
  int platform = 0;
  std::string os_version_code;
  std::string os_version_name;
  std::string biz_sdk_version;
  std::string fb_install;
  std::string oa_id;
  std::string request_id;
  std::string user_id;
  std::string installer;
  std::string mac;
  std::string idfa;
  std::string idfv;
  std::string agency;
  std::string extend_data;
  int ivpn = 0;
  int ivm = 0;
  int iagent = 0;
  int iroot = 0;

  // Where "request_id" stands in the row, counted from 0.
  static constexpr size_t kRequestIdColumn = 33;

  std::string ToRow() const;
};

// The texts of the rows' time columns and of the pending rows' creation stamps.
struct BigDataTime {
  // "yyyy-MM-dd HH:mm:ss"
  static std::string Stamp(Utils::LocalTime t);
  static std::string Stamp(Utils::UtcTime t);
  // "yyyy-MM-dd"
  static std::string Day(Utils::UtcTime t);
  // Reads a Stamp text back; nullopt when it is not one.
  static std::optional<Utils::LocalTime> ParseStamp(std::string_view text);
};

}  // namespace VOQ
