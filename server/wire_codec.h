#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace backend {

// One decoded call: the operation (the POST body's "method" member, or the GET path) with its
// members and the caller's token and nonce headers.
struct Call {
  std::string method;
  nlohmann::json members = nlohmann::json::object();
  std::string token;
  std::string nonce;
};

// The answer envelope {"code", "msg", "msgDetail", "data"}; "data" is left out when null.
struct Answer {
  int code = 0;
  std::string msg;
  nlohmann::json data;

  static Answer Ok(nlohmann::json data = nullptr);
  static Answer Error(int code, std::string msg);
};

// The header values of a request that the codec checks.
struct RequestHeaders {
  std::string authorization;
  std::string digest;
  std::string nonce;
  std::string token;
};

struct Credentials {
  std::string appKey;
  std::string appSecret;
};

// The deepest nesting of arrays and objects a request body may have; deeper bodies are refused
// as unreadable.
inline constexpr int kMaxNestingDepth = 64;

// Turns encrypted requests into calls and answers into encrypted bodies, under the body cipher
// keyed by the address the clients were given. A request is refused (an error Answer) when its
// authorisation does not match the app key and secret, when it does not decrypt, when the
// digest header is not the MD5 of the plain text, or when the plain text does not parse (or
// nests deeper than kMaxNestingDepth).
class WireCodec {
 public:
  WireCodec(std::string cipherUrl, const Credentials& credentials);

  std::variant<Call, Answer> DecodePost(const RequestHeaders& headers, std::string_view body) const;
  std::variant<Call, Answer> DecodeGet(const RequestHeaders& headers, std::string_view path,
                                       std::string_view encodedQuery) const;
  std::string EncodeAnswer(const Answer& answer) const;

  // The plain text of a standard Base64 cipher text, or nullopt when it does not decrypt.
  std::optional<std::string> Decrypt(std::string_view cipherText) const;
  std::string Encrypt(std::string_view plain) const;

 private:
  bool Authorised(std::string_view header) const;
  std::optional<Answer> CheckEnvelope(const RequestHeaders& headers, std::string_view plain) const;

  std::string cipherUrl_;
  std::string expectedAuthorization_;
};

// URL-safe Base64 ("-", "_", no padding) to and from standard Base64.
std::string ToUrlSafeBase64(std::string_view standard);
std::string FromUrlSafeBase64(std::string_view urlSafe);

// "a=1&b=2&" into {"a":"1","b":"2"}: entries end at the terminator (the last one may omit it),
// the name ends at the first separator and the first entry of a name wins. Nullopt when an
// entry has no separator or an empty name.
std::optional<nlohmann::json> ParseQuery(std::string_view query);

}  // namespace backend
