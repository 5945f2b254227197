#include "sdk/net/log_masking.h"

#include <algorithm>
#include <array>

#include "sdk/core/voq_config.h"

namespace VOQ {
namespace {

// Tokens, payout accounts and names, and the identifiers of the device and the user (also under
// the strategy request's short names, and inside the statistics rows): none of them is written
// to the log in the clear.
constexpr std::array<std::string_view, 22> kSecretMembers = {"assToken",
                                                             "shoukuanzhanghao",
                                                             "shoukuanren",
                                                             "gerenshibiehao",
                                                             "fbToken",
                                                             "uniqueID",
                                                             "googleAdvertisingId",
                                                             "oaid",
                                                             "androidID",
                                                             "deviceNumber",
                                                             "idfa",
                                                             "idfv",
                                                             "batId",
                                                             "userID",
                                                             "userInviteCode",
                                                             "fbTaskUniqueID",
                                                             "goID",
                                                             "anID",
                                                             "o",
                                                             "i",
                                                             "gaid",
                                                             "logContent"};

bool IsSecret(std::string_view name) {
  return std::find(kSecretMembers.begin(), kSecretMembers.end(), name) != kSecretMembers.end();
}

template <class Json>
void Mask(Json& value) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (IsSecret(it.key()) && !it.value().is_null())
        it.value() = std::string(VOQConfig::kMask);
      else
        Mask(it.value());
    }
  } else if (value.is_array()) {
    for (auto& element : value) Mask(element);
  }
}

}  // namespace

std::string MaskedForLog(const nlohmann::ordered_json& value) {
  nlohmann::ordered_json copy = value;
  Mask(copy);
  return copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string MaskedTextForLog(std::string_view jsonText) {
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(jsonText, nullptr, false);
  if (parsed.is_discarded()) return "<" + std::to_string(jsonText.size()) + " bytes, not JSON>";
  return MaskedForLog(parsed);
}

}  // namespace VOQ
