#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/af_conversion_info.h"

namespace VOQ {

// The keys and fixed texts of AppsFlyer's conversion data and of the attribution record.
struct AFConversionKeys {
  static constexpr std::string_view kMediaSource = "media_source";
  static constexpr std::string_view kStatus = "af_status";
  static constexpr std::string_view kOrganicStatus = "Organic";
  static constexpr std::string_view kAgency = "agency";
  static constexpr std::string_view kSiteId = "af_siteid";
  // The source whose channel detail is kept, and the key of that detail.
  static constexpr std::string_view kDetailedSource = "googleadwords_int";
  static constexpr std::string_view kChannelDetail = "af_channel";
  // Where the channel is read when the data names no media source.
  static constexpr std::string_view kAlternativeChannel = "af_status";

  // The channel of a record that no attribution has reached yet.
  static constexpr std::string_view kDefaultChannel = "unattributed";
  // The channel of an install whose media source is empty: organic, or not said.
  static constexpr std::string_view kOrganicChannel = "Organic";
  static constexpr std::string_view kUnknownChannel = "unknown_source";
  static constexpr std::string_view kNoAgency = "none";
};

// True while no attribution has reached the record; an empty channel first becomes the default.
bool IsInitial(AFConversionInfo& info);

// The record AppsFlyer's conversion data text makes (success set, the raw text kept). Values that
// are not text (true, 1) count as their JSON text, null as empty; a text that is not a JSON object
// gives a record with no channel.
AFConversionInfo ConversionInfoFromData(std::string_view data);

// The record as stored: a JSON object by member name.
std::string ConversionInfoToJson(const AFConversionInfo& info);
// Nullopt for a text that is not such an object. Missing members keep their defaults.
std::optional<AFConversionInfo> ConversionInfoFromJson(std::string_view json);

}  // namespace VOQ
