#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/play/currency_config.h"
#include "sdk/core/delegate.h"

namespace game {

// Round-half-to-even of `x` to `digits` decimals, in double arithmetic (0.125 -> 0.12,
// 0.135 -> 0.14 with 2 digits). Magnitudes of 1e16 or more come back unchanged. Throws
// std::out_of_range for digits outside 0..15.
double RoundMoney(double x, int digits);
// Up to 15 significant digits, no trailing zeros: 12.5 -> "12.5", 3.0 -> "3".
std::string MoneyNumberText(double x);

// The player's money: a balance and a lifetime total earned per currency type (type 0 is cash),
// kept in the encrypted preferences "Currency" and "TotalCurrency", plus the display digits of
// each type and the player's currency symbol from the "currency" section. Every added amount is
// first rounded to its type's digits. A stored map that cannot be read is kept aside under
// "Recovery-<key>-<n>" (its stored text as it was), logged, and read as empty. Main thread only.
class CurrencyManager {
 public:
  static constexpr std::string_view kCurrencyKey = "Currency";
  static constexpr std::string_view kTotalCurrencyKey = "TotalCurrency";
  static constexpr std::string_view kRecoveryKeyPrefix = "Recovery-";
  static constexpr int kDefaultDigits = 2;

  using Callback = VOQ::Delegate<>;
  using DoneCallback = std::function<void()>;

  // Reads the "currency" section and the player's language and country from the SDK.
  static void InitCurrencies();
  // The same from given values. A missing section leaves every type at 2 digits and no symbol.
  static void InitCurrencies(const std::optional<CurrencyConfig>& config, std::string_view language,
                             std::string_view country);

  static int GetDigits(int type);
  static double GetAmount(int type);
  static std::string GetAmountText(int type);
  static double GetTotal(int type);
  // Adds a positive or negative amount (rounded to the type's digits); only additions raise the
  // lifetime total. `onDone` may be empty.
  static void AddCurrency(int type, double amount, const DoneCallback& onDone = {});
  // Puts back a positive amount that was taken from the balance (a payout the backend refused):
  // the balance rises, the lifetime total does not, since nothing new was earned.
  static void ReturnCurrency(int type, double amount);

  // Listeners told when cash changed outside AddCurrency (after a payout).
  static void SubscribeChanged(const Callback& callback);
  static void UnsubscribeChanged(const Callback& callback);
  static void RaiseChanged();

  static std::string GetCurrencySymbol();

  // Forgets everything held in memory (a new process); the preferences stay.
  static void Reset();
};

}  // namespace game
