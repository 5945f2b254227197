#pragma once

#include <array>
#include <string_view>

// The texts of the backend's wire format as the client writes them: header names, member
// names, separators and operation names. The stand-in backend reads the same values.
namespace VOQ::wire {

// Headers.
inline constexpr std::string_view kFixedHeader = "X-Sdk";
inline constexpr std::string_view kFixedHeaderValue = "VOQ";
inline constexpr std::string_view kAuthorizationHeader = "Authorization";
inline constexpr std::string_view kAuthorizationPrefix = "Basic ";
inline constexpr char kAuthorizationSeparator = ':';
inline constexpr std::string_view kAppVersionHeader = "X-App-Version";
inline constexpr std::string_view kGameExtraHeader = "X-Site";
// The default header and the token header share one name: a request carries it once, with the
// login token where one is due and empty otherwise.
inline constexpr std::string_view kTokenHeader = "X-Token";
inline constexpr std::string_view kMediaSourceHeader = "X-Media-Source";
inline constexpr std::string_view kPlatformHeader = "X-Platform";
inline constexpr std::string_view kNonceHeader = "X-Nonce";
inline constexpr std::string_view kDigestHeader = "X-Sign";
inline constexpr std::string_view kAndroidPlatform = "android";

// Body members added to every call.
inline constexpr std::string_view kRandomMember = "random";
inline constexpr std::string_view kMarkerMember = "new";
inline constexpr std::string_view kMarkerValue = "1";
inline constexpr std::string_view kMethodMember = "method";

// GET queries: <base url><api>?d=<URL-safe Base64 of the encrypted query>, the query being
// name=value& for every member.
inline constexpr std::string_view kQueryPrefix = "?d=";
inline constexpr std::string_view kQueryMember = "q";
inline constexpr std::string_view kQueryStart = "?";
inline constexpr char kPairSeparator = '=';
inline constexpr char kEntryTerminator = '&';
// Dropped from a GET query when its text is empty.
inline constexpr std::string_view kRemovableMember = "fbappID";

// Calls that go out without the login token: record requests whose api holds one of the first
// three names, JSON-object requests whose api holds the last.
inline constexpr std::array<std::string_view, 3> kTokenlessRecordApis = {"login", "gameConfig",
                                                                         "strategy"};
inline constexpr std::string_view kTokenlessObjectApi = "login";

// Operations: POST calls are named by their "method" member, GET calls by their path.
inline constexpr std::string_view kLoginApi = "login";
inline constexpr std::string_view kAddNotificationApi = "addNotification";
inline constexpr std::string_view kGameConfigApi = "gameConfig";
inline constexpr std::string_view kStrategyApi = "strategy";
inline constexpr std::string_view kStatApi = "stat";
inline constexpr std::string_view kWithdrawApi = "withdraw";
inline constexpr std::string_view kPushTokenApi = "/user/fbToken";
inline constexpr std::string_view kAppsFlyerIdApi = "/user/afId";
inline constexpr std::string_view kCancelNotificationApi = "/notification/cancel";
inline constexpr std::string_view kWithdrawRecordApi = "/withdraw/records";

// Business codes that tell nothing about the request's content: the login token was missing or
// unknown, or the backend failed to store.
inline constexpr int kBadTokenCode = 1005;
inline constexpr int kServerErrorCode = 5000;

inline constexpr std::string_view kNoNetworkMessage = "network not reachable";

}  // namespace VOQ::wire
