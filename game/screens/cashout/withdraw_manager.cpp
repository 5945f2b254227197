/*
 * Turns a cash-out tier into a saved payout order and carries that order to the backend's answer.
 * SetSubmitInfo must first put an account on the tier's record; CompleteTier then deducts the
 * cash, stores the order, commits the preferences and calls SubmitPayout. The answer comes back
 * through OnPayoutAnswer, which marks the order paid, gives the cash back or leaves it pending for
 * ResendPendingPayouts. records_ is the working copy of the saved list, while inFlight_ lives in
 * memory only and keeps a tier from having two requests out at once.
 */
#include "game/screens/cashout/withdraw_manager.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/assets/asset_loader.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/world.h"
#include "game/play/currency_manager.h"
#include "game/screens/localization.h"
#include "game/screens/toast_view.h"
#include "sdk/analytics/analytics.h"
#include "sdk/core/encrypted_prefs.h"
#include "sdk/core/utils.h"
#include "sdk/core/voq_sdk.h"
#include "sdk/net/net_config_mgr.h"
#include "sdk/net/server_time_mgr.h"

namespace game {
namespace {

using VOQ::EncryptedPrefs;
using Verdict = VOQ::HttpYnd::PayoutVerdict;

constexpr std::string_view kRefusedToastTerm = "Script/Toast/WithdrawRefused";
constexpr float kToastSeconds = 2;

// The key is the type's name plus the suffix, so the Pix account is kept under "Pix_Account";
// renaming a type would lose sight of its saved account.
std::string AccountKey(WithdrawType type) {
  return std::string(WithdrawTypeName(type)) + std::string(WithdrawManager::kAccountSuffix);
}

// The cash a tier's completion takes from the balance: the targets of its Collect conditions.
double CollectTargets(const WithdrawTier& tier) {
  // Collect conditions add up: targets of 300 and 200 take 500. An entry with fewer than two
  // numbers is skipped, and a tier without Collect conditions costs 0.
  double total = 0;
  for (const std::vector<int>& condition : tier.task)
    if (condition.size() >= 2 && condition[0] == static_cast<int>(ConditionKind::Collect))
      total += condition[1];
  return total;
}

VOQ::WithdrawRequest RequestOf(const PayoutOrder& order) {
  VOQ::WithdrawRequest request = VOQ::HttpYnd::MakeWithdrawRequest(
      WithdrawManager::kCashAssetType, order.paymentType, order.account, order.name, order.amount,
      order.externalAccountType, order.personalId);
  // The random member saved with the order replaces the new request's own, which keeps it the same
  // on each attempt.
  if (!order.random.empty()) request.random = order.random;
  return request;
}

// The preferences written now, in one transaction, with everything changed before.
bool Commit(std::string_view what) {
  if (engine::PlayerPrefs().Save()) return true;
  engine::LogError("Cash-out: " + std::string(what) +
                   " could not be saved; nothing is sent until it is");
  return false;
}

void TrackPayout(std::string_view event, const PayoutOrder& order) {
  VOQ::Analytics::Track(
      event, {"result", MaskedAccount(order.account), "type", static_cast<int>(order.type),
              "reason", PayoutAmountText(order.amount)});
}

}  // namespace

std::string MaskedAccount(std::string_view account) {
  if (account.empty()) return "";
  if (const size_t at = account.find('@'); at != std::string_view::npos && at > 0)
    return std::string(account.substr(0, 1)) + "***" + std::string(account.substr(at));
  // Four characters are shown only when at least four more stay hidden: "12345678" gives
  // "***5678", while "1234567" gives just "***".
  if (account.size() >= 8) return "***" + std::string(account.substr(account.size() - 4));
  return "***";
}

std::string PayoutAmountText(double amount) {
  char text[32];
  // The comparison also matches negative zero, which would otherwise print as "-0". Fifteen
  // significant digits drop binary rounding noise, so 0.1 + 0.2 prints as "0.3". to_chars writes
  // no terminator, hence the string built up to result.ptr.
  const auto result = std::to_chars(text, text + sizeof text, amount == 0 ? 0.0 : amount,
                                    std::chars_format::general, 15);
  return std::string(text, result.ptr);
}

void WithdrawManager::OnSingletonInit() {
  records_ = EncryptedPrefs::GetObject<std::vector<WithdrawData>>(kRecordsKey, {});
  // Must come after the load and before anything calls StoreRecords, which would overwrite the
  // damaged entry.
  KeepDamagedRecordsAside();
  sender_ = [](const VOQ::WithdrawRequest& request, const std::string& requestId,
               VOQ::HttpYnd::OnPayoutAnswer done) {
    VOQ::VOQSDK::SendPayout(request, requestId, std::move(done));
  };
  if (engine::World* world = engine::World::Current())
    if (auto* loader = world->Service<engine::AssetLoader>()) LoadPictures(*loader);
}

const std::optional<WithdrawConfig>& WithdrawManager::config() const {
  // Until the network configuration is loaded, configRead_ stays false and the next call tries
  // again. After that the section is read once, so a missing one is logged once and stays missing
  // until UseConfig replaces it.
  if (configRead_ || !VOQ::NetConfigMgr::loaded()) return config_;
  configRead_ = true;
  config_ = VOQ::VOQSDK::Instance().GetExtraConfig<WithdrawConfig>("withdraw");
  if (!config_) engine::LogError("Cash-out: no \"withdraw\" section; no tier can be cashed out");
  return config_;
}

void WithdrawManager::KeepDamagedRecordsAside() const {
  engine::Prefs& prefs = engine::PlayerPrefs();
  const std::string stored = EncryptedPrefs::StoredKey(kRecordsKey);
  if (!records_.empty() || !prefs.HasKey(stored)) return;
  // With exceptions turned off, a parse failure yields a discarded value that is no array, so the
  // entry goes on to be kept. A saved "[]" returns early, whereas a non-empty array that gave no
  // records counts as damaged.
  const nlohmann::json saved =
      nlohmann::json::parse(EncryptedPrefs::GetEncryptedString(kRecordsKey, ""), nullptr, false);
  if (saved.is_array() && saved.empty()) return;
  // The entry exists but reads as no list: keep it where nothing overwrites it.
  prefs.SetString(kDamagedRecordsKey, prefs.GetString(stored));
  engine::LogError("Cash-out: the saved cash-out records are damaged; kept under \"" +
                   std::string(kDamagedRecordsKey) + "\"");
}

void WithdrawManager::LoadPictures(engine::AssetLoader& loader) {
  if (picturesLoaded_) return;
  picturesLoaded_ = true;
  if (std::optional<PictureSet> pictures = LoadPictureSet(loader, kPicturesAddress))
    pictures_ = std::move(*pictures);
}

// The pointer leads into records_ and is good only until the vector grows; GetRecord and
// SaveRecord can both append to it.
WithdrawData* WithdrawManager::Find(int id) {
  const auto it = std::find_if(records_.begin(), records_.end(),
                               [id](const WithdrawData& record) { return record.id == id; });
  return it != records_.end() ? &*it : nullptr;
}

void WithdrawManager::StoreRecords() const {
  EncryptedPrefs::SetObject(kRecordsKey, records_);
}

std::optional<WithdrawData> WithdrawManager::GetRecord(int id) {
  // A stored record wins over the configuration: if a tier's amount changes from 5 to 10 after its
  // record was created, the record keeps 5. It is returned even when the tier is no longer
  // configured, which is why CompleteTier looks up the tier as well.
  if (const WithdrawData* record = Find(id)) return *record;
  const WithdrawTier* tier = GetTier(id);
  if (!tier) {
    engine::LogError("Cash-out: no tier " + std::to_string(id));
    return std::nullopt;
  }
  WithdrawData record;
  record.id = id;
  record.amount = tier->amount;
  records_.push_back(record);
  StoreRecords();
  return record;
}

void WithdrawManager::SaveRecord(const WithdrawData& record) {
  // MarkPaid and GiveBack pass the stored element itself; the assignment then changes nothing and
  // the call just stores the list.
  if (WithdrawData* stored = Find(record.id))
    *stored = record;
  else
    records_.push_back(record);
  StoreRecords();
}

WithdrawState WithdrawManager::StateOf(int id) const {
  for (const WithdrawData& record : records_)
    if (record.id == id) return record.state;
  return WithdrawState::Condition;
}

const WithdrawTier* WithdrawManager::GetTier(int id) const {
  if (!config()) return nullptr;
  const auto& tiers = config()->withdrawList;
  const auto it = std::find_if(tiers.begin(), tiers.end(),
                               [id](const WithdrawTier& tier) { return tier.id == id; });
  return it != tiers.end() ? &*it : nullptr;
}

WithdrawType WithdrawManager::GetSelectedType() const {
  return EncryptedPrefs::GetEnum(kSelectedTypeKey, WithdrawType::None);
}

void WithdrawManager::SetSelectedType(WithdrawType type) {
  EncryptedPrefs::SetEnum(kSelectedTypeKey, type);
}

std::shared_ptr<AccountInfo> WithdrawManager::GetAccount(WithdrawType type) const {
  const std::string key = AccountKey(type);
  if (EncryptedPrefs::GetEncryptedString(key, "").empty()) return nullptr;
  return std::make_shared<AccountInfo>(EncryptedPrefs::GetObject<AccountInfo>(key, {}));
}

void WithdrawManager::SetAccount(WithdrawType type, const AccountInfo& account) {
  EncryptedPrefs::SetObject(AccountKey(type), account);
}

bool WithdrawManager::IsVerificationPassed() const {
  return EncryptedPrefs::GetEncryptedBool(kVerificationKey, false);
}

void WithdrawManager::SetVerificationPassed(bool passed) {
  EncryptedPrefs::SetEncryptedBool(kVerificationKey, passed);
}

std::vector<WithdrawType> WithdrawManager::GetSupportedTypes() const {
  const VOQ::VOQUserInfo* user = VOQ::VOQSDK::Instance().GetUserInfo();
  return GetSupportedTypes(user ? std::string_view(user->Country) : std::string_view());
}

std::vector<WithdrawType> WithdrawManager::GetSupportedTypes(std::string_view country) const {
  const std::optional<WithdrawConfig>& loaded = config();
  if (!loaded || loaded->withdrawTypeOfCountry.empty()) {
    engine::LogError("Cash-out: no payment types are configured");
    return {};
  }
  for (const CountryPayTypes& entry : loaded->withdrawTypeOfCountry)
    if (entry.country == country) return entry.supportType;
  // With entries for BR and ID in that order, a player from FR gets the BR types, so the order of
  // the entries decides the fallback.
  return loaded->withdrawTypeOfCountry.front().supportType;
}

const engine::Sprite* WithdrawManager::GetCardSprite(WithdrawType type) const {
  const auto it = pictures_.find("Card_" + std::string(WithdrawTypeName(type)));
  return it != pictures_.end() ? &it->second : nullptr;
}

const engine::Sprite* WithdrawManager::GetBigCardSprite(WithdrawType type) const {
  const auto it = pictures_.find("BigCard_" + std::string(WithdrawTypeName(type)));
  return it != pictures_.end() ? &it->second : nullptr;
}

void WithdrawManager::SetSubmitInfo(int id) {
  std::optional<WithdrawData> record = GetRecord(id);
  if (!record) return;
  if (record->state == WithdrawState::Compelete) {
    engine::LogWarning("Cash-out: tier " + std::to_string(id) + " is already cashed out");
    return;
  }
  record->withdrawalTime =
      std::chrono::time_point_cast<EncryptedPrefs::Ticks>(VOQ::ServerTimeMgr::GetRealDateTime());
  // Null when the selected type has no saved account; CompleteTier then refuses the tier.
  record->accountInfo = GetAccount(GetSelectedType());
  SaveRecord(*record);
}

PayoutOrder WithdrawManager::MakeOrder(const WithdrawData& record, const AccountInfo& account,
                                       double deducted) const {
  PayoutOrder order;
  // The id and the random text are made once and saved with the order. A tier completed again
  // after a refusal passes through here again and gets a new request id.
  order.requestId = VOQ::Utils::getuuId();
  order.random = VOQ::NewRandomNumberText();
  order.type = account.type;
  order.paymentType = std::string(PaymentTypeText(account.type));
  order.account = account.account;
  if (account.type == WithdrawType::Pix) {
    order.name = account.name;
    order.externalAccountType = std::string(kPixAccountType);
    order.personalId = account.account;
  }
  order.amount = record.amount;
  order.deducted = deducted;
  return order;
}

bool WithdrawManager::CompleteTier(int id) {
  std::optional<WithdrawData> record = GetRecord(id);
  const WithdrawTier* tier = GetTier(id);
  if (!record || !tier) return false;
  const std::string name = "tier " + std::to_string(id);
  if (record->state == WithdrawState::Compelete) {
    engine::LogWarning("Cash-out: " + name + " is already cashed out");
    return false;
  }
  if (!record->accountInfo || record->accountInfo->account.empty()) {
    engine::LogError("Cash-out: " + name + " has no account to pay to");
    return false;
  }

  const double deducted = CollectTargets(*tier);
  // Equal is enough: a balance of 500 covers targets of 500. This is the last check, so the steps
  // that change the balance and the record start only below it.
  if (deducted > CurrencyManager::GetAmount(0)) {
    engine::LogWarning("Cash-out: " + name + " asks for more cash than the balance holds");
    return false;
  }
  record->state = WithdrawState::Compelete;
  record->payout = MakeOrder(*record, *record->accountInfo, deducted);
  // The deduction and the completed record both go in before the one Commit, so that a single
  // write holds them together.
  if (deducted > 0) CurrencyManager::AddCurrency(0, -deducted);
  SaveRecord(*record);
  VOQ::Analytics::Track("redeem_suc", {"result", record->amount});
  // The tier counts as completed even when the write fails. Its order stays pending, unsent and
  // not announced to listeners, until ResendPendingPayouts manages to commit it.
  if (!Commit("the cash-out of " + name)) return true;

  engine::LogInfo("Cash-out: " + name + " requested (" + PayoutAmountText(record->amount) + ")");
  CurrencyManager::RaiseChanged();
  Notify(id, record->amount, PayoutStep::Requested);
  SubmitPayout(id);
  return true;
}

void WithdrawManager::SubmitPayout(int id, std::function<void(PayoutStep)> onDone) {
  const WithdrawData* record = Find(id);
  if (!record || !record->payout || record->payout->status != PayoutStatus::Pending) return;
  // insert reports false when the tier is already in flight; the call then ends without calling
  // this onDone.
  if (!inFlight_.insert(id).second) return;
  const PayoutOrder& order = *record->payout;
  const std::weak_ptr<WithdrawManager> self = weak_from_this();
  // Copied because order refers into the record, whose payout GiveBack clears on a refusal.
  const std::string requestId = order.requestId;
  sender_(RequestOf(order), requestId,
          [self, id, requestId, onDone = std::move(onDone)](const VOQ::BusinessAnswer& answer) {
            // An answer that arrives after the manager is gone is dropped.
            if (const std::shared_ptr<WithdrawManager> manager = self.lock())
              manager->OnPayoutAnswer(id, requestId, answer, onDone);
          });
}

void WithdrawManager::ResendPendingPayouts() {
  // The ids are gathered first because an answer to SubmitPayout may change records_, which must
  // not happen during a loop over it.
  std::vector<int> pending;
  for (const WithdrawData& record : records_)
    if (record.payout && record.payout->status == PayoutStatus::Pending &&
        !inFlight_.contains(record.id))
      pending.push_back(record.id);
  // Committing before sending covers an order whose first write failed in CompleteTier; if the
  // write fails again, none is sent.
  if (pending.empty() || !Commit("a pending payout")) return;
  for (const int id : pending) SubmitPayout(id);
}

void WithdrawManager::OnPayoutAnswer(int id, const std::string& requestId,
                                     const VOQ::BusinessAnswer& answer,
                                     const std::function<void(PayoutStep)>& onDone) {
  // Cleared before the verdict is handled, so a listener or onDone already sees the request as
  // finished and may submit an undecided payout again.
  inFlight_.erase(id);
  WithdrawData* record = Find(id);
  // An answer to an order that is no longer pending (answered already) changes nothing.
  if (!record || !record->payout || record->payout->requestId != requestId ||
      record->payout->status != PayoutStatus::Pending)
    return;
  const double amount = record->amount;
  const std::string name = "tier " + std::to_string(id);
  PayoutStep step = PayoutStep::Pending;
  switch (VOQ::HttpYnd::VerdictOf(answer)) {
    case Verdict::Paid:
      MarkPaid(*record);
      step = PayoutStep::Paid;
      engine::LogInfo("Cash-out: " + name + " paid");
      break;
    case Verdict::Refused:
      engine::LogWarning("Cash-out: " + name + " refused (code " + std::to_string(answer.code) +
                         "); its cash is given back");
      GiveBack(*record);
      step = PayoutStep::Refused;
      break;
    case Verdict::Undecided:
      engine::LogWarning("Cash-out: " + name +
                         " has no answer yet; it is sent again at the next start");
      break;
  }
  Notify(id, amount, step);
  if (onDone) onDone(step);
}

void WithdrawManager::MarkPaid(WithdrawData& record) {
  record.payout->status = PayoutStatus::Paid;
  const PayoutOrder order = *record.payout;
  SaveRecord(record);
  Commit("a paid payout");
  TrackPayout("paypal_ID", order);
}

void WithdrawManager::GiveBack(WithdrawData& record) {
  // The copy must precede the reset, since the deducted amount and the analytics event are still
  // needed once the order is gone.
  const PayoutOrder order = *record.payout;
  record.state = WithdrawState::Condition;
  record.payout.reset();
  record.withdrawalTime = {};
  CurrencyManager::ReturnCurrency(0, order.deducted);
  SaveRecord(record);
  Commit("a refused payout");
  CurrencyManager::RaiseChanged();
  TrackPayout("paypal_fail", order);
  VOQToastView::Show(Localization::GetTranslation(kRefusedToastTerm), kToastSeconds);
}

int WithdrawManager::AddPayoutListener(PayoutListener listener) {
  // Ids count up from 1 and are not reused, so removing the same id twice cannot drop another
  // caller's listener.
  const int id = nextListenerId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void WithdrawManager::RemovePayoutListener(int id) {
  listeners_.erase(id);
}

// Listeners are called in ascending id, which is their order of registration. One that is removed
// by another during the round is still called, since the copy holds it.
void WithdrawManager::Notify(int tierId, double amount, PayoutStep step) const {
  // A listener may remove itself while it is told.
  const std::map<int, PayoutListener> listeners = listeners_;
  for (const auto& [id, listener] : listeners)
    if (listener) listener(tierId, amount, step);
}

}  // namespace game
