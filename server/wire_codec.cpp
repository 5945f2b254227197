/*
 * Decodes encrypted POST bodies and GET queries into calls, and encodes answers the same way back.
 * Both decoders run the same steps in the same order: authorisation, decryption, digest, then
 * parsing; the first step that fails decides the error code. The digest can be checked only after
 * decryption because it is taken over the plain text. A POST names its operation in a JSON member,
 * while a GET takes it from the path and its members from the query. The codec keeps no state
 * between requests.
 */
#include "server/wire_codec.h"

#include <openssl/crypto.h>

#include <utility>

#include "sdk/core/base64.h"
#include "sdk/core/encry_util.h"
#include "sdk/core/md5.h"
#include "server/wire_format.h"

namespace backend {
namespace {

// Whether the JSON text opens more than `limit` arrays or objects inside one another. Brackets
// inside strings do not count; the text need not be valid JSON.
bool NestsDeeperThan(std::string_view text, int limit) {
  // Depth counts the brackets open at this point outside strings. In {"a":"[["} it reaches 1, not
  // 3.
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char ch : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (ch == '\\')
        escaped = true;
      else if (ch == '"')
        inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > limit) return true;
    } else if (ch == ']' || ch == '}') {
      // A closer without an opener takes the depth below zero; such text is not JSON, and the
      // parser refuses it later.
      --depth;
    }
  }
  return false;
}

// A JSON object nested no deeper than kMaxNestingDepth, or nullopt. The depth is checked before
// parsing, so no deep value is ever built, copied or written out again.
std::optional<nlohmann::json> ParseObject(std::string_view text) {
  if (NestsDeeperThan(text, kMaxNestingDepth)) return std::nullopt;
  // Without exceptions, bad JSON gives a discarded value, which is not an object, so the next
  // check refuses it as well as arrays and plain values.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) return std::nullopt;
  return parsed;
}

Call MakeCall(std::string method, nlohmann::json members, const RequestHeaders& headers) {
  Call call;
  call.method = std::move(method);
  call.members = std::move(members);
  call.token = headers.token;
  call.nonce = headers.nonce;
  return call;
}

}  // namespace

Answer Answer::Ok(nlohmann::json data) {
  Answer answer;
  answer.msg = "success";
  answer.data = std::move(data);
  return answer;
}

Answer Answer::Error(int code, std::string msg) {
  Answer answer;
  answer.code = code;
  answer.msg = std::move(msg);
  return answer;
}

// The whole expected header is built once here. Key "a" and secret "b" give "Basic YTpi", the
// Base64 of "a:b".
WireCodec::WireCodec(std::string cipherUrl, const Credentials& credentials)
    : cipherUrl_(std::move(cipherUrl)),
      expectedAuthorization_(std::string(wire::kAuthorizationPrefix) +
                             VOQ::Base64Encode(credentials.appKey + wire::kAuthorizationSeparator +
                                               credentials.appSecret)) {}

// The sizes must match first, since CRYPTO_memcmp reads the same number of bytes from both. Its
// running time does not depend on where the bytes differ.
bool WireCodec::Authorised(std::string_view header) const {
  return header.size() == expectedAuthorization_.size() &&
         CRYPTO_memcmp(header.data(), expectedAuthorization_.data(), header.size()) == 0;
}

std::optional<std::string> WireCodec::Decrypt(std::string_view cipherText) const {
  if (cipherText.empty()) return std::nullopt;
  std::optional<std::string> plain =
      VOQ::EncryUtil::DecrypData(cipherText, cipherUrl_, VOQ::EntryType::AES);
  // The cipher hands back its input when the text does not decrypt.
  if (!plain || *plain == cipherText) return std::nullopt;
  return plain;
}

// A failed encryption gives an empty string, so callers see no separate error.
std::string WireCodec::Encrypt(std::string_view plain) const {
  return VOQ::EncryUtil::EncryData(plain, cipherUrl_, VOQ::EntryType::AES).value_or("");
}

// Nullopt means accepted. The digest is compared as text, so it must have the same letter case as
// Md5Hex writes.
std::optional<Answer> WireCodec::CheckEnvelope(const RequestHeaders& headers,
                                               std::string_view plain) const {
  if (headers.digest != VOQ::Md5Hex(plain))
    return Answer::Error(wire::kBadDigest, "digest mismatch");
  return std::nullopt;
}

std::variant<Call, Answer> WireCodec::DecodePost(const RequestHeaders& headers,
                                                 std::string_view body) const {
  if (!Authorised(headers.authorization))
    return Answer::Error(wire::kBadAuthorization, "unauthorised");
  const std::optional<std::string> plain = Decrypt(body);
  if (!plain) return Answer::Error(wire::kUnreadableBody, "body does not decrypt");
  if (std::optional<Answer> refused = CheckEnvelope(headers, *plain)) return *refused;
  std::optional<nlohmann::json> members = ParseObject(*plain);
  if (!members)
    return Answer::Error(wire::kUnreadableBody, "body is not a JSON object of allowed depth");
  const auto method = members->find(wire::kMethodMember);
  if (method == members->end() || !method->is_string())
    return Answer::Error(wire::kUnknownMethod, "no method");
  // The name is copied out before the members are moved, because `method` points into them. The
  // members keep their "method" entry.
  std::string name = method->get<std::string>();
  return MakeCall(std::move(name), std::move(*members), headers);
}

std::variant<Call, Answer> WireCodec::DecodeGet(const RequestHeaders& headers,
                                                std::string_view path,
                                                std::string_view encodedQuery) const {
  if (!Authorised(headers.authorization))
    return Answer::Error(wire::kBadAuthorization, "unauthorised");
  // The query travels as URL-safe Base64 while Decrypt takes the standard form, so it is converted
  // first.
  const std::optional<std::string> plain = Decrypt(FromUrlSafeBase64(encodedQuery));
  if (!plain) return Answer::Error(wire::kUnreadableBody, "query does not decrypt");
  if (std::optional<Answer> refused = CheckEnvelope(headers, *plain)) return *refused;
  std::optional<nlohmann::json> members = ParseQuery(*plain);
  if (!members) return Answer::Error(wire::kUnreadableBody, "query does not parse");
  return MakeCall(std::string(path), std::move(*members), headers);
}

std::string WireCodec::EncodeAnswer(const Answer& answer) const {
  nlohmann::json envelope = {{"code", answer.code}, {"msg", answer.msg}, {"msgDetail", ""}};
  if (!answer.data.is_null()) envelope["data"] = answer.data;
  return Encrypt(envelope.dump());
}

// Padding stands only at the end, so the first '=' ends the copy: "ab+/cQ==" becomes "ab-_cQ".
std::string ToUrlSafeBase64(std::string_view standard) {
  std::string out;
  out.reserve(standard.size());
  for (const char ch : standard) {
    if (ch == '=') break;
    out.push_back(ch == '+' ? '-' : ch == '/' ? '_' : ch);
  }
  return out;
}

// Puts back the padding up to a multiple of four: "ab-_cQ" has six characters and becomes
// "ab+/cQ==". At most three are added, which the reserve allows for.
std::string FromUrlSafeBase64(std::string_view urlSafe) {
  std::string out;
  out.reserve(urlSafe.size() + 3);
  for (const char ch : urlSafe) out.push_back(ch == '-' ? '+' : ch == '_' ? '/' : ch);
  while (out.size() % 4 != 0) out.push_back('=');
  return out;
}

std::optional<nlohmann::json> ParseQuery(std::string_view query) {
  nlohmann::json members = nlohmann::json::object();
  while (!query.empty()) {
    const size_t end = query.find(wire::kEntryTerminator);
    const std::string_view entry = query.substr(0, end);
    // Drops the entry and its terminator. After "b=2&" nothing is left and the loop ends, but a
    // doubled terminator leaves an empty entry, which is refused below.
    query.remove_prefix(end == std::string_view::npos ? query.size() : end + 1);
    const size_t separator = entry.find(wire::kPairSeparator);
    // "=1" is refused, "a=" is a name with an empty value, and "a=1=2" gives "a" the value "1=2".
    if (separator == std::string_view::npos || separator == 0) return std::nullopt;
    const std::string name(entry.substr(0, separator));
    if (!members.contains(name)) members[name] = std::string(entry.substr(separator + 1));
  }
  return members;
}

}  // namespace backend
