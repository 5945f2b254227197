// Decoding a request at the backend: any body or query text, raw or encrypted with a matching
// digest, must be refused with a business code or decoded into a call; never crash. A decoded
// call always carries a JSON object of members.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "engine/log/log.h"
#include "sdk/core/base64.h"
#include "sdk/core/md5.h"
#include "server/wire_codec.h"

namespace {

void Check(const std::variant<backend::Call, backend::Answer>& decoded) {
  if (const auto* call = std::get_if<backend::Call>(&decoded)) {
    if (!call->members.is_object()) __builtin_trap();
  } else if (std::get<backend::Answer>(decoded).code == 0) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const engine::LogSink quiet =
      engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  static const backend::WireCodec codec("https://127.0.0.1:4443", {"key", "secret"});
  const std::string text(reinterpret_cast<const char*>(data), size);
  backend::RequestHeaders headers;
  headers.authorization = "Basic " + VOQ::Base64Encode("key:secret");
  headers.digest = VOQ::Md5Hex(text);

  if (const auto members = backend::ParseQuery(text); members && !members->is_object())
    __builtin_trap();
  Check(codec.DecodePost(headers, text));
  Check(codec.DecodeGet(headers, "/p", text));
  if (!text.empty()) {
    const std::string cipher = codec.Encrypt(text);
    Check(codec.DecodePost(headers, cipher));
    Check(codec.DecodeGet(headers, "/p", backend::ToUrlSafeBase64(cipher)));
  }
  return 0;
}
