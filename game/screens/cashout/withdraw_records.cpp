/*
 * Converts the "withdraw" section and the saved cash-out records between JSON and their structs.
 * The nlohmann library finds these overloads by argument type, so reading a list of records
 * reaches WithdrawData, then its account and its payout order. Optional members keep their
 * defaults when absent, while a payout order without its id or amount fails the read with an
 * exception.
 */
#include "game/screens/cashout/withdraw_records.h"

#include "engine/log/log.h"

namespace game {
namespace {

// An absent or null member leaves `out` as it was, so the struct's default stands. A member of the
// wrong type throws.
template <class T>
void Read(const nlohmann::json& j, const char* name, T& out) {
  if (const auto it = j.find(name); it != j.end() && !it->is_null()) it->get_to(out);
}

// `name` as its value, or `textName` as a JSON text of it, or nothing.
nlohmann::json ListOrText(const nlohmann::json& j, const char* name, const char* textName) {
  // A null list counts as absent, so the text gets its turn: "supportTypeJson": "[3,5]" gives the
  // list 3, 5. Text that is not valid JSON throws.
  if (const auto it = j.find(name); it != j.end() && !it->is_null()) return *it;
  if (const auto it = j.find(textName); it != j.end() && it->is_string())
    return nlohmann::json::parse(it->get<std::string>());
  return nlohmann::json::array();
}

// A number outside the enumeration becomes None instead of failing the whole read; a value that is
// not a number throws.
WithdrawType TypeOf(const nlohmann::json& value) {
  const std::optional<WithdrawType> type = WithdrawTypeFromInt(value.get<int>());
  if (!type) engine::LogWarning("Unknown payment type " + value.dump());
  return type.value_or(WithdrawType::None);
}

}  // namespace

std::optional<int> WithdrawTier::TargetOf(ConditionKind kind) const {
  for (const std::vector<int>& condition : task)
    if (condition.size() >= 2 && condition[0] == static_cast<int>(kind)) return condition[1];
  return std::nullopt;
}

void from_json(const nlohmann::json& j, WithdrawTier& tier) {
  Read(j, "id", tier.id);
  Read(j, "amount", tier.amount);
  Read(j, "popWheel", tier.popWheel);
  ListOrText(j, "task", "taskJson").get_to(tier.task);
}

void from_json(const nlohmann::json& j, CountryPayTypes& entry) {
  Read(j, "country", entry.country);
  // The loop below appends, so an entry that is read into twice would otherwise keep its earlier
  // types.
  entry.supportType.clear();
  for (const nlohmann::json& value : ListOrText(j, "supportType", "supportTypeJson"))
    if (const WithdrawType type = TypeOf(value); type != WithdrawType::None)
      entry.supportType.push_back(type);
}

void from_json(const nlohmann::json& j, WithdrawConfig& config) {
  Read(j, "withdrawList", config.withdrawList);
  Read(j, "withdrawTypeOfCountry", config.withdrawTypeOfCountry);
  Read(j, "guideLevel", config.guideLevel);
}

void to_json(nlohmann::json& j, const AccountInfo& account) {
  j = {{"type", static_cast<int>(account.type)},
       {"account", account.account},
       {"name", account.name}};
}

void from_json(const nlohmann::json& j, AccountInfo& account) {
  // The integer check comes first because TypeOf would throw on text; such a type leaves the
  // default None.
  if (const auto it = j.find("type"); it != j.end() && it->is_number_integer())
    account.type = TypeOf(*it);
  Read(j, "account", account.account);
  Read(j, "name", account.name);
}

void to_json(nlohmann::json& j, const PayoutOrder& order) {
  j = {{"requestId", order.requestId},
       {"random", order.random},
       {"type", static_cast<int>(order.type)},
       {"paymentType", order.paymentType},
       {"account", order.account},
       {"name", order.name},
       {"externalAccountType", order.externalAccountType},
       {"personalId", order.personalId},
       {"amount", order.amount},
       {"deducted", order.deducted},
       {"status", static_cast<int>(order.status)}};
}

void from_json(const nlohmann::json& j, PayoutOrder& order) {
  // The id and the amount are required, since without them the order could not be repeated as the
  // same request.
  j.at("requestId").get_to(order.requestId);
  Read(j, "random", order.random);
  if (const auto it = j.find("type"); it != j.end() && it->is_number_integer())
    order.type = TypeOf(*it);
  Read(j, "paymentType", order.paymentType);
  Read(j, "account", order.account);
  Read(j, "name", order.name);
  Read(j, "externalAccountType", order.externalAccountType);
  Read(j, "personalId", order.personalId);
  j.at("amount").get_to(order.amount);
  Read(j, "deducted", order.deducted);
  // Just 1 means Paid. A missing status, 0 or an unexpected 7 reads as Pending, so the order is
  // sent again under its old id.
  order.status = j.value("status", 0) == 1 ? PayoutStatus::Paid : PayoutStatus::Pending;
}

void to_json(nlohmann::json& j, const WithdrawData& record) {
  j = {{"id", record.id},
       {"amount", record.amount},
       {"state", static_cast<int>(record.state)},
       {"accountInfo", record.accountInfo ? nlohmann::json(*record.accountInfo) : nullptr},
       {"withdrawalTime", VOQ::EncryptedPrefs::FormatDateTime(record.withdrawalTime)}};
  // The member is written only when there is an order, so a tier that is open again after a
  // refusal saves none.
  if (record.payout) j["payout"] = *record.payout;
}

void from_json(const nlohmann::json& j, WithdrawData& record) {
  Read(j, "id", record.id);
  Read(j, "amount", record.amount);
  // A missing state, or a number other than 1, leaves the tier open.
  record.state = j.value("state", 0) == 1 ? WithdrawState::Compelete : WithdrawState::Condition;
  record.accountInfo.reset();
  if (const auto it = j.find("accountInfo"); it != j.end() && it->is_object())
    record.accountInfo = std::make_shared<AccountInfo>(it->get<AccountInfo>());
  record.withdrawalTime = {};
  // A time that cannot be parsed becomes the default time, and the rest of the record is still
  // read.
  if (const auto it = j.find("withdrawalTime"); it != j.end() && it->is_string())
    record.withdrawalTime = VOQ::EncryptedPrefs::ParseDateTime(it->get<std::string>())
                                .value_or(WithdrawData::DateTime{});
  record.payout.reset();
  if (const auto it = j.find("payout"); it != j.end() && it->is_object())
    record.payout = it->get<PayoutOrder>();
}

}  // namespace game
