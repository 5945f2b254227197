#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

// The "currency" section: how each money type is shown and, per country, the local symbol.

// `code` holds one or more country or language codes separated by ",".
struct CountryExchange {
  std::string code;
  float exchangeRate = 0;
  std::string symbol;
};

struct TypeConfig {
  int dotDigits = 0;
  int type = 0;
};

struct CurrencyConfig {
  std::vector<CountryExchange> countryExchanges;
  std::vector<TypeConfig> typeConfigs;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CountryExchange, code, exchangeRate, symbol)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TypeConfig, dotDigits, type)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CurrencyConfig, countryExchanges, typeConfigs)

}  // namespace game
