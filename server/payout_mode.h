#pragma once

#include <optional>
#include <string_view>

namespace backend {

// What the service does with a new payout request that passes its checks, so that clients can
// be tried against each outcome:
// - kPay: stores it and answers success (the default);
// - kRefuse: stores nothing and answers the payout-refused code;
// - kStall: stores it, then holds the answer back past the client's time-out.
// A request already stored is answered as stored in every mode (a replay succeeds, another
// payout under its id is refused), so a refusal never contradicts a stored payout.
enum class PayoutMode { kPay, kRefuse, kStall };

// "pay", "refuse" or "stall"; nullopt for any other text.
std::optional<PayoutMode> PayoutModeNamed(std::string_view name);

}  // namespace backend
