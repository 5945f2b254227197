#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "sdk/core/encrypted_prefs.h"

namespace game {

// A payment account type. The names are also texts of preference keys and picture names.
enum class WithdrawType {
  None = -1,
  AmericanExpress = 1,
  CashApp = 2,
  Convenience = 3,
  DANA = 4,
  DOKU = 5,
  Elo = 6,
  GooglePay = 7,
  GoPay = 8,
  Maestro = 9,
  Mastercard = 10,
  MercadoPago = 11,
  MOMO = 12,
  OnlineBankingIndia = 13,
  OVO = 14,
  OXOX = 15,
  PagBank = 16,
  PayPal = 17,
  Paytm = 18,
  PhonePe = 19,
  Pix = 20,
  QlWl = 21,
  Sberbank = 22,
  Viettel = 23,
  Visa = 24,
};

// Whether a tier's conditions are open or the tier was cashed out ("Compelete" spelled so).
enum class WithdrawState { Condition = 0, Compelete = 1 };

// The kind of one tier condition: levels passed, cash collected, videos watched, login days.
enum class ConditionKind { Level = 0, Collect = 1, Watch = 2, Login = 3 };

// "PayPal" for WithdrawType::PayPal; "None" for None and for a value outside the enumeration.
std::string_view WithdrawTypeName(WithdrawType type);
// The type of a stored int, or nothing when the enumeration has no such value.
std::optional<WithdrawType> WithdrawTypeFromInt(int value);
// The payment type text a payout request carries: "Paypal", "payerMax-PIX"... and "error" for
// a type the backend does not pay to.
std::string_view PaymentTypeText(WithdrawType type);

}  // namespace game

template <>
struct VOQ::EnumNames<game::WithdrawType> {
  static const std::array<std::pair<game::WithdrawType, std::string_view>, 25> values;
};
