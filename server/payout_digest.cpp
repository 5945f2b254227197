#include "server/payout_digest.h"

#include <nlohmann/json.hpp>

#include "server/secure_text.h"
#include "server/store.h"

namespace backend {

std::string PayoutDigest(const PayoutRequest& request) {
  // A JSON array keeps every text apart from its neighbours and writes the amount exactly.
  const nlohmann::json content = {
      request.assetType,    request.payoutKind,          request.paymentType, request.account,
      request.receiverName, request.externalAccountType, request.personalId,  request.amount};
  return Sha256Hex(content.dump());
}

}  // namespace backend
