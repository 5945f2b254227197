#pragma once

#include <string_view>

// The texts and codes of the backend's wire format that the service reads or writes. The client
// side uses the same values (docs/backend.md lists them all).
namespace backend::wire {

// Headers read by the service.
inline constexpr std::string_view kAuthorizationHeader = "Authorization";
inline constexpr std::string_view kAuthorizationPrefix = "Basic ";
inline constexpr char kAuthorizationSeparator = ':';
inline constexpr std::string_view kDigestHeader = "X-Sign";
inline constexpr std::string_view kNonceHeader = "X-Nonce";
inline constexpr std::string_view kTokenHeader = "X-Token";

// GET: <base url><api path>?d=<URL-safe unpadded Base64 of the encrypted query>.
inline constexpr std::string_view kQueryParameter = "d";
inline constexpr char kPairSeparator = '=';
inline constexpr char kEntryTerminator = '&';

// Body members of every call.
inline constexpr std::string_view kMethodMember = "method";

// Business codes of the answer envelope; only kOk is success.
enum Code : int {
  kOk = 0,
  kBadAuthorization = 1001,
  kBadDigest = 1002,
  kUnreadableBody = 1003,
  kUnknownMethod = 1004,
  kBadToken = 1005,
  kBadParameters = 1006,
  kBodyTooLarge = 1007,
  kPayoutRefused = 2001,
  kRequestIdReused = 2002,
  kServerError = 5000,
};

}  // namespace backend::wire
