/*
 * Rolls randomised reward amounts and builds the cash texts shown on screen. The rolls take the
 * lifetime total and digit count from CurrencyManager and only return a number; paying it out is
 * left to the caller.
 */
#include "game/play/money_format.h"

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "game/play/currency_manager.h"

namespace game {
namespace {
constexpr int kCash = 0;
}

double MoneyFormat::RollReward(const std::vector<RewardTier>& tiers) {
  if (tiers.empty()) {
    engine::LogError("A reward table has no tier; nothing is paid");
    return 0;
  }
  const int digits = CurrencyManager::GetDigits(kCash);
  const double total = CurrencyManager::GetTotal(kCash);
  const RewardTier* chosen = &tiers.back();
  for (const RewardTier& tier : tiers) {
    // The bound is exclusive: with tier totals 100, 500 and -1, a lifetime total of 100 skips the
    // first tier and takes the second. The first match ends the search, so tiers must be listed in
    // ascending order with -1 last.
    if (tier.total > total || tier.total == -1) {
      chosen = &tier;
      break;
    }
  }
  const float offset = engine::SharedRandom().Range(-chosen->difference, chosen->difference);
  return RoundMoney(chosen->reward + offset, digits);
}

double MoneyFormat::RollAround(double base, float spread) {
  return RoundMoney(base + engine::SharedRandom().Range(-spread, spread),
                    CurrencyManager::GetDigits(kCash));
}

std::string MoneyFormat::FormatWithIcon(double amount, int type) {
  return std::string(kIconTag) +
         MoneyNumberText(RoundMoney(amount, CurrencyManager::GetDigits(type)));
}

double MoneyFormat::GetCashAmount() {
  return CurrencyManager::GetAmount(kCash);
}
std::string MoneyFormat::GetCashText() {
  return CurrencyManager::GetAmountText(kCash);
}
std::string MoneyFormat::GetCashTextWithIcon() {
  return std::string(kIconTag) + GetCashText();
}

}  // namespace game
