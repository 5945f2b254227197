#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/screens/cashout/withdraw_type.h"
#include "sdk/core/encrypted_prefs.h"

namespace game {

// One cash-out tier of the "withdraw" section: its amount, whether the lucky wheel opens once it
// was cashed out, and its conditions, each (ConditionKind value, target).
struct WithdrawTier {
  int id = 0;
  double amount = 0;
  bool popWheel = false;
  std::vector<std::vector<int>> task;

  // The target of the first condition of `kind`; nothing when the tier has none.
  std::optional<int> TargetOf(ConditionKind kind) const;
};

// The payment types offered in one country, in display order.
struct CountryPayTypes {
  std::string country;
  std::vector<WithdrawType> supportType;
};

// The "withdraw" section: tiers in display order, payment types per country, and the level at
// which the currency bar first points at the cash-out.
struct WithdrawConfig {
  std::vector<WithdrawTier> withdrawList;
  std::vector<CountryPayTypes> withdrawTypeOfCountry;
  int guideLevel = 0;
};

// The account a payment type pays to: the account text (spaces removed) and the holder's name.
struct AccountInfo {
  WithdrawType type = WithdrawType::None;
  std::string account;
  std::string name;
};

// Where a completed tier's payout stands. A refused payout leaves no order behind: its tier is
// open again and its cash back in the balance.
enum class PayoutStatus { Pending = 0, Paid = 1 };

// The payout request of a completed tier, made once when the tier is completed and sent as it
// stands on every attempt: the request id (the backend stores one payout per id) and the body's
// random member stay the same, so a repeat is the same request. `deducted` is the cash the
// completion took from the balance, given back if the backend refuses the payout.
struct PayoutOrder {
  std::string requestId;
  std::string random;
  WithdrawType type = WithdrawType::None;
  std::string paymentType;
  std::string account;
  std::string name;
  std::string externalAccountType;
  std::string personalId;
  double amount = 0;
  double deducted = 0;
  PayoutStatus status = PayoutStatus::Pending;
};

// The saved record of one tier. `accountInfo` is shared between copies of a record.
struct WithdrawData {
  using DateTime = VOQ::EncryptedPrefs::DateTime;

  int id = 0;
  double amount = 0;
  WithdrawState state = WithdrawState::Condition;
  std::shared_ptr<AccountInfo> accountInfo;
  DateTime withdrawalTime{};
  std::optional<PayoutOrder> payout;
};

// Lists of numbers that also come as a JSON text ("taskJson", "supportTypeJson") are read from
// the text when the list itself is absent. Payment types the enumeration does not hold are left
// out (logged).
void from_json(const nlohmann::json& j, WithdrawTier& tier);
void from_json(const nlohmann::json& j, CountryPayTypes& entry);
void from_json(const nlohmann::json& j, WithdrawConfig& config);

void to_json(nlohmann::json& j, const AccountInfo& account);
void from_json(const nlohmann::json& j, AccountInfo& account);
void to_json(nlohmann::json& j, const PayoutOrder& order);
void from_json(const nlohmann::json& j, PayoutOrder& order);
void to_json(nlohmann::json& j, const WithdrawData& record);
void from_json(const nlohmann::json& j, WithdrawData& record);

}  // namespace game
