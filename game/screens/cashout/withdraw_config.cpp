/*
 * Holds the cash-out configuration in one lazily filled static and converts its JSON. Current
 * returns a pointer into that static, so a pointer kept across Set may refer to replaced or
 * destroyed data.
 */
#include "game/screens/cashout/withdraw_config.h"

#include "game/play/json_fields.h"
#include "sdk/core/voq_sdk.h"

namespace game {
namespace {

std::optional<WithdrawConfig>& State() {
  static std::optional<WithdrawConfig> config;
  return config;
}

}  // namespace

std::optional<int> WithdrawTier::TargetOf(ConditionKind kind) const {
  // Entries with fewer than two numbers are skipped and the first match wins: with {{1, 50}, {2,
  // 3}}, Watch gives 3 and Login gives nullopt.
  for (const std::vector<int>& condition : task)
    if (condition.size() >= 2 && condition[0] == static_cast<int>(kind)) return condition[1];
  return std::nullopt;
}

const WithdrawConfig* WithdrawConfig::Current() {
  std::optional<WithdrawConfig>& config = State();
  // Asked again while missing: the remote configuration may arrive after the first question.
  if (!config) config = VOQ::VOQSDK::Instance().GetExtraConfig<WithdrawConfig>(kModule);
  return config ? &*config : nullptr;
}

void WithdrawConfig::Set(std::optional<WithdrawConfig> config) {
  State() = std::move(config);
}

// nlohmann finds these overloads by argument-dependent lookup, so they must stay in the namespace
// of their types.
void from_json(const nlohmann::json& j, WithdrawTier& tier) {
  ReadIfPresent(j, "id", tier.id);
  ReadIfPresent(j, "amount", tier.amount);
  ReadIfPresent(j, "popWheel", tier.popWheel);
  ReadListOrText(j, "task", "taskJson", tier.task);
}

void from_json(const nlohmann::json& j, CountryPayTypes& types) {
  ReadIfPresent(j, "country", types.country);
  ReadListOrText(j, "supportType", "supportTypeJson", types.supportType);
}

void from_json(const nlohmann::json& j, WithdrawConfig& config) {
  ReadIfPresent(j, "withdrawList", config.withdrawList);
  ReadIfPresent(j, "withdrawTypeOfCountry", config.withdrawTypeOfCountry);
  ReadIfPresent(j, "guideLevel", config.guideLevel);
}

}  // namespace game
