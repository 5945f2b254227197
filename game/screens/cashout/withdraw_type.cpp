/*
 * Maps payment types to their names, their saved numbers and the texts sent with a payout. The
 * name table at the end serves both WithdrawTypeName and WithdrawTypeFromInt, so a type without a
 * row there has no name and is not recognised when read back.
 */
#include "game/screens/cashout/withdraw_type.h"

#include <algorithm>

namespace game {
// The names also form the account keys and the picture names, so changing one affects saved data
// and content alike.
std::string_view WithdrawTypeName(WithdrawType type) {
  const auto& names = VOQ::EnumNames<WithdrawType>::values;
  const auto it = std::find_if(names.begin(), names.end(),
                               [type](const auto& entry) { return entry.first == type; });
  return it != names.end() ? it->second : "None";
}

std::optional<WithdrawType> WithdrawTypeFromInt(int value) {
  // Comparing against the table's rows keeps a number without an enumerator from being cast into
  // the type.
  for (const auto& [type, name] : VOQ::EnumNames<WithdrawType>::values)
    if (static_cast<int>(type) == value) return type;
  return std::nullopt;
}

// MakeOrder stores this text in the order, so a changed text applies to new orders while saved
// ones keep the old.
std::string_view PaymentTypeText(WithdrawType type) {
  switch (type) {
    case WithdrawType::DANA:
      return "payerMax-DANA";
    case WithdrawType::PagBank:
      return "payerMax-PagBank";
    case WithdrawType::PayPal:
      return "Paypal";
    case WithdrawType::Pix:
      return "payerMax-PIX";
    case WithdrawType::QlWl:
      return "QlWl";
    case WithdrawType::Sberbank:
      return "Sberbank";
    default:
      return "error";
  }
}

}  // namespace game

// The size must match the rows: an extra row does not compile, while a missing one leaves a
// zero-valued entry with an empty name.
const std::array<std::pair<game::WithdrawType, std::string_view>, 25>
    VOQ::EnumNames<game::WithdrawType>::values{{
        {game::WithdrawType::None, "None"},
        {game::WithdrawType::AmericanExpress, "AmericanExpress"},
        {game::WithdrawType::CashApp, "CashApp"},
        {game::WithdrawType::Convenience, "Convenience"},
        {game::WithdrawType::DANA, "DANA"},
        {game::WithdrawType::DOKU, "DOKU"},
        {game::WithdrawType::Elo, "Elo"},
        {game::WithdrawType::GooglePay, "GooglePay"},
        {game::WithdrawType::GoPay, "GoPay"},
        {game::WithdrawType::Maestro, "Maestro"},
        {game::WithdrawType::Mastercard, "Mastercard"},
        {game::WithdrawType::MercadoPago, "MercadoPago"},
        {game::WithdrawType::MOMO, "MOMO"},
        {game::WithdrawType::OnlineBankingIndia, "OnlineBankingIndia"},
        {game::WithdrawType::OVO, "OVO"},
        {game::WithdrawType::OXOX, "OXOX"},
        {game::WithdrawType::PagBank, "PagBank"},
        {game::WithdrawType::PayPal, "PayPal"},
        {game::WithdrawType::Paytm, "Paytm"},
        {game::WithdrawType::PhonePe, "PhonePe"},
        {game::WithdrawType::Pix, "Pix"},
        {game::WithdrawType::QlWl, "QlWl"},
        {game::WithdrawType::Sberbank, "Sberbank"},
        {game::WithdrawType::Viettel, "Viettel"},
        {game::WithdrawType::Visa, "Visa"},
    }};
