#include "game/play/currency_manager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/world.h"
#include "sdk/core/encrypted_prefs.h"
#include "sdk/core/multicast_event.h"
#include "sdk/core/voq_device_mgr.h"
#include "sdk/core/voq_sdk.h"

namespace game {
namespace {

using AmountMap = std::map<int, double>;

// A type number's text as a JSON object key.
struct KeyedAmount {
  std::array<char, 12> key{};
  size_t size = 0;
  double amount = 0;
  std::string_view text() const { return {key.data(), size}; }
};

struct Store {
  std::optional<AmountMap> amounts;  // loaded on first use
  std::optional<AmountMap> totals;
  std::map<int, TypeConfig> typeConfigs;
  std::optional<CountryExchange> countryExchange;
  VOQ::MulticastEvent<> changed;
  // Kept between saves so that writing a map reuses their capacity.
  std::vector<KeyedAmount> keyedAmounts;
  std::string mapText;
};

Store& State() {
  static Store store;
  return store;
}

// The log switch of the "[Add]" and "[Total]" lines.
constexpr bool kLogAmounts = true;

// Keeps a damaged stored entry, as it is, under "Recovery-<key>-<n>" for the first n not yet
// used, so that no later write of `key` can lose it; an entry already kept is not kept twice.
std::string KeepAside(std::string_view key) {
  engine::Prefs& prefs = engine::PlayerPrefs();
  const std::string stored = prefs.GetString(VOQ::EncryptedPrefs::StoredKey(key));
  for (int n = 1;; ++n) {
    const std::string recoveryKey = std::string(CurrencyManager::kRecoveryKeyPrefix) +
                                    std::string(key) + "-" + std::to_string(n);
    if (!prefs.HasKey(recoveryKey)) {
      prefs.SetString(recoveryKey, stored);
      return recoveryKey;
    }
    if (prefs.GetString(recoveryKey) == stored) return recoveryKey;
  }
}

// Reads a stored JSON object keyed by the type number; throws when it is not one.
AmountMap ParseMap(const std::string& text) {
  AmountMap map;
  const nlohmann::json object = nlohmann::json::parse(text);
  if (!object.is_object()) throw std::invalid_argument("not a JSON object");
  for (const auto& [type, amount] : object.items()) {
    size_t used = 0;
    const int number = std::stoi(type, &used);
    if (used != type.size()) throw std::invalid_argument("\"" + type + "\" is not a type number");
    map[number] = amount.get<double>();
  }
  return map;
}

// Stored as a JSON object keyed by the type number. A damaged entry neither stops the game nor
// vanishes: it is kept aside, reported once, and the amounts start again from none.
AmountMap LoadMap(std::string_view key) {
  const std::optional<std::string> text = VOQ::EncryptedPrefs::TryGetEncryptedString(key);
  std::string damage = "it does not decrypt";
  if (text) {
    if (text->empty()) return {};
    try {
      return ParseMap(*text);
    } catch (const std::exception& e) {
      damage = e.what();
    }
  }
  engine::LogError("Money: the stored \"" + std::string(key) + "\" is damaged (" + damage +
                   "); kept it under \"" + KeepAside(key) + "\" and starting from 0");
  return {};
}

// Appends the number as nlohmann::json writes a floating-point value (its own shortest
// round-trip text, "null" for what JSON cannot hold), so the stored text stays what it has been.
void AppendJsonNumber(double x, std::string& out) {
  if (!std::isfinite(x)) {
    out += "null";
    return;
  }
  std::array<char, 64> text;
  char* end = nlohmann::detail::to_chars(text.data(), text.data() + text.size(), x);
  out.append(text.data(), end);
}

// The map as the JSON object nlohmann::json(object).dump() gives, keyed by the type number's
// text in the order of those texts, written into buffers kept between saves.
void SaveMap(std::string_view key, const AmountMap& map) {
  Store& store = State();
  std::vector<KeyedAmount>& keyed = store.keyedAmounts;
  keyed.clear();
  for (const auto& [type, amount] : map) {
    KeyedAmount& entry = keyed.emplace_back();
    entry.size = static_cast<size_t>(
        std::to_chars(entry.key.data(), entry.key.data() + entry.key.size(), type).ptr -
        entry.key.data());
    entry.amount = amount;
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const KeyedAmount& a, const KeyedAmount& b) { return a.text() < b.text(); });
  std::string& text = store.mapText;
  text.assign(1, '{');
  for (const KeyedAmount& entry : keyed) {
    if (text.size() > 1) text += ',';
    text += '"';
    text += entry.text();
    text += "\":";
    AppendJsonNumber(entry.amount, text);
  }
  text += '}';
  VOQ::EncryptedPrefs::SetEncryptedString(key, text);
}

AmountMap& Amounts() {
  Store& store = State();
  if (!store.amounts) store.amounts = LoadMap(CurrencyManager::kCurrencyKey);
  return *store.amounts;
}

AmountMap& Totals() {
  Store& store = State();
  if (!store.totals) store.totals = LoadMap(CurrencyManager::kTotalCurrencyKey);
  return *store.totals;
}

// Up to 15 significant digits, no "-0".
void FormatMoneyNumber(double x, std::array<char, 32>& text) {
  std::snprintf(text.data(), text.size(), "%.15g", x == 0 ? 0.0 : x);
}

// Logs "<tag> Type:<type>  Amount:<amount>" from a buffer on the stack.
void LogAmount(const char* tag, int type, double amount) {
  std::array<char, 32> number;
  FormatMoneyNumber(amount, number);
  std::array<char, 96> line;
  std::snprintf(line.data(), line.size(), "%s Type:%d  Amount:%s", tag, type, number.data());
  engine::LogInfo(line.data());
}

bool CodeHas(std::string_view codes, std::string_view wanted) {
  while (true) {
    const size_t comma = codes.find(',');
    if (codes.substr(0, comma) == wanted) return true;
    if (comma == std::string_view::npos) return false;
    codes.remove_prefix(comma + 1);
  }
}

const CountryExchange* FindExchange(const std::vector<CountryExchange>& list,
                                    std::string_view code) {
  for (const CountryExchange& entry : list)
    if (CodeHas(entry.code, code)) return &entry;
  return nullptr;
}

void AddToTotal(int type, double amount) {
  if (amount <= 0) return;  // deductions never lower the lifetime total
  AmountMap& totals = Totals();
  totals[type] += amount;
  SaveMap(CurrencyManager::kTotalCurrencyKey, totals);
  if (kLogAmounts) LogAmount("[Total]", type, totals[type]);
}

// Adds the amount, rounded to the type's digits, to the balance alone; returns what was added.
double AddToBalance(int type, double amount) {
  const double rounded = RoundMoney(amount, CurrencyManager::GetDigits(type));
  AmountMap& amounts = Amounts();
  amounts[type] += rounded;
  SaveMap(CurrencyManager::kCurrencyKey, amounts);
  if (kLogAmounts) LogAmount("[Add]", type, rounded);
  return rounded;
}

}  // namespace

double RoundMoney(double x, int digits) {
  if (digits < 0 || digits > 15) throw std::out_of_range("digits");
  if (std::fabs(x) >= 1e16) return x;
  const double scale = std::pow(10.0, digits);
  return std::nearbyint(x * scale) / scale;
}

std::string MoneyNumberText(double x) {
  std::array<char, 32> text;
  FormatMoneyNumber(x, text);
  return text.data();
}

void CurrencyManager::InitCurrencies() {
  std::string language, country;
  // The language and the country (the user record takes it from the device) of this player.
  if (engine::World::Current() != nullptr) {
    const VOQ::iDeviceInfo& device = VOQ::VOQDeviceMgr::Instance();
    language = device.language();
    country = device.country();
  }
  InitCurrencies(VOQ::VOQSDK::Instance().GetExtraConfig<CurrencyConfig>("currency"), language,
                 country);
}

void CurrencyManager::InitCurrencies(const std::optional<CurrencyConfig>& config,
                                     std::string_view language, std::string_view country) {
  Store& store = State();
  store.typeConfigs.clear();
  store.countryExchange.reset();
  if (!config) {
    engine::LogWarning("No \"currency\" section: every money type shows 2 digits");
    return;
  }
  const CountryExchange* exchange = FindExchange(config->countryExchanges, language);
  if (exchange == nullptr) exchange = FindExchange(config->countryExchanges, country);
  if (exchange == nullptr && !config->countryExchanges.empty())
    exchange = &config->countryExchanges.front();
  if (exchange != nullptr) store.countryExchange = *exchange;
  for (const TypeConfig& typeConfig : config->typeConfigs) {
    if (!store.typeConfigs.try_emplace(typeConfig.type, typeConfig).second)
      engine::LogWarning("Money type " + std::to_string(typeConfig.type) +
                         " is configured twice; the first entry applies");
  }
}

int CurrencyManager::GetDigits(int type) {
  const auto& configs = State().typeConfigs;
  const auto it = configs.find(type);
  return it == configs.end() ? kDefaultDigits : it->second.dotDigits;
}

double CurrencyManager::GetAmount(int type) {
  const AmountMap& amounts = Amounts();
  const auto it = amounts.find(type);
  return it == amounts.end() ? 0.0 : RoundMoney(it->second, GetDigits(type));
}

std::string CurrencyManager::GetAmountText(int type) {
  return MoneyNumberText(GetAmount(type));
}

double CurrencyManager::GetTotal(int type) {
  const AmountMap& totals = Totals();
  const auto it = totals.find(type);
  if (it == totals.end()) {
    LogAmount("[Total]", type, 0);
    return 0;
  }
  if (kLogAmounts) LogAmount("[Total]", type, it->second);
  return it->second;
}

void CurrencyManager::AddCurrency(int type, double amount, const DoneCallback& onDone) {
  AddToTotal(type, AddToBalance(type, amount));
  if (onDone) onDone();
}

void CurrencyManager::ReturnCurrency(int type, double amount) {
  if (amount <= 0) return;
  AddToBalance(type, amount);
}

void CurrencyManager::SubscribeChanged(const Callback& callback) {
  State().changed.Add(callback);
}
void CurrencyManager::UnsubscribeChanged(const Callback& callback) {
  State().changed.Remove(callback);
}
void CurrencyManager::RaiseChanged() {
  State().changed.Raise();
}

std::string CurrencyManager::GetCurrencySymbol() {
  const auto& exchange = State().countryExchange;
  return exchange ? exchange->symbol : std::string();
}

void CurrencyManager::Reset() {
  Store& store = State();
  store.amounts.reset();
  store.totals.reset();
  store.typeConfigs.clear();
  store.countryExchange.reset();
}

}  // namespace game
