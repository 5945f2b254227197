#pragma once

#include <string>

namespace backend {

struct PayoutRequest;

// Lower-case hex SHA-256 of what a payout pays: asset type, payout kind, payment type, receiving
// account, receiver name, external account type, personal id and amount. The request id, the
// time and the members that change with every send (the random number) are left out, so a
// request sent again digests alike and another payout under the same request id does not.
std::string PayoutDigest(const PayoutRequest& request);

}  // namespace backend
