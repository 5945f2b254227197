#pragma once

#include <string_view>

namespace game {

// Where a cash-out tier stands: its conditions open, or cashed out (spelled as stored).
enum class WithdrawState : int { Condition = 0, Compelete = 1 };

// The saved payout records ("withdrawData", encrypted JSON: one record per tier the player has
// seen), as the currency bar reads them. Reading never creates a record.
class WithdrawRecords {
 public:
  static constexpr std::string_view kRecordsKey = "withdrawData";

  // The stored state of tier `id`; Condition when the tier has no record yet.
  static WithdrawState StateOf(int id);
};

}  // namespace game
