#pragma once

#include <string_view>

// The business codes of the strategy operation and the keys of their pairs, in one place: the
// SDK asks for these, and the stand-in backend's shipped content (content/server/strategy.json)
// serves its records under them (a test holds the two together).
namespace VOQ::strategy {

// The start-up's record: the pair that switches on the track throttle.
inline constexpr std::string_view kStartupCode = "startup";
inline constexpr std::string_view kTrackThrottleKey = "trackThrottle";
// The remotely configured AppLovin MAX units ({"units": [ThrottleConfig]}).
inline constexpr std::string_view kThrottleCode = "adThrottle";
inline constexpr std::string_view kThrottleKey = "throttleUnits";
// The Bigo Ads and NetMarvel units ({"units": [ThrottleConfig]}).
inline constexpr std::string_view kNetworkUnitsCode = "adNetwork";
inline constexpr std::string_view kNetworkUnitsKey = "networkUnits";
// The daily replacement caps (TypeBidding).
inline constexpr std::string_view kBiddingCode = "adBidding";
inline constexpr std::string_view kBiddingKey = "typeBidding";
// The common ad configuration (AdCommonConfig).
inline constexpr std::string_view kCommonCode = "adCommon";
inline constexpr std::string_view kCommonKey = "adCommonConfig";
// The member of a unit-list value that holds the units.
inline constexpr std::string_view kUnitListMember = "units";

}  // namespace VOQ::strategy
