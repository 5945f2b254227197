#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The first element of a cash-out tier's condition.
enum class ConditionKind : int { Level = 0, Collect = 1, Watch = 2, Login = 3 };

// One cash-out tier: its amount and its conditions, each (kind, target). The JSON may give the
// conditions as "task" or as the JSON text "taskJson".
struct WithdrawTier {
  int id = 0;
  double amount = 0;
  bool popWheel = false;
  std::vector<std::vector<int>> task;

  // The target of the first condition of `kind`; nullopt when the tier has none.
  std::optional<int> TargetOf(ConditionKind kind) const;
};

// The payment types offered in one country ("supportType", or the JSON text "supportTypeJson").
struct CountryPayTypes {
  std::string country;
  std::vector<int> supportType;
};

// The "withdraw" section: the cash-out tiers in display order, the payment types per country
// and the level of the first cash-out guide. Null until read, or when the section is missing.
struct WithdrawConfig {
  static constexpr std::string_view kModule = "withdraw";

  std::vector<WithdrawTier> withdrawList;
  std::vector<CountryPayTypes> withdrawTypeOfCountry;
  int guideLevel = 0;

  // The section, read from the remote configuration on first use (and again while missing).
  static const WithdrawConfig* Current();
  // Installs a section directly (tests) or forgets it (nullopt: the next Current reads again).
  static void Set(std::optional<WithdrawConfig> config);
};

void from_json(const nlohmann::json& j, WithdrawTier& tier);
void from_json(const nlohmann::json& j, CountryPayTypes& types);
void from_json(const nlohmann::json& j, WithdrawConfig& config);

}  // namespace game
