#include "server/payout_mode.h"

namespace backend {

std::optional<PayoutMode> PayoutModeNamed(std::string_view name) {
  if (name == "pay") return PayoutMode::kPay;
  if (name == "refuse") return PayoutMode::kRefuse;
  if (name == "stall") return PayoutMode::kStall;
  return std::nullopt;
}

}  // namespace backend
