#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "game/screens/cashout/picture_set.h"
#include "game/screens/cashout/withdraw_records.h"
#include "sdk/core/game_singleton.h"
#include "sdk/net/http_ynd.h"

namespace engine {
class AssetLoader;
}

namespace game {

// The cash-out's data and its payouts: the "withdraw" section, one saved record per tier, the
// account entered for each payment type, the selected type, whether the verification code was
// passed, and the payment-type pictures.
//
// Cashing out a tier is one step that is saved whole before anything is sent: the cash its
// Collect conditions name is deducted, the record is marked complete and carries its payout
// order (with a request id of its own), and the preferences are written in one transaction. A
// kill at any moment therefore leaves either nothing done or all three. The order is then sent;
// it is sent again, as the same request under the same id, at the next start and whenever the
// cash-out screen opens, until the backend decides. Business code 0 marks it paid. A refusal
// gives the deducted cash back (to the balance; the lifetime total earned stays as it was) and
// opens the tier again, saved as one step too; silence (no
// answer, a transport failure, a time-out) keeps it pending.
//
// Main thread only; reached through Instance().
class WithdrawManager : public VOQ::GameSingleton<WithdrawManager>,
                        public std::enable_shared_from_this<WithdrawManager> {
 public:
  static constexpr std::string_view kRecordsKey = "withdrawData";
  // Where a saved list that cannot be read is kept, so the next save does not destroy it.
  static constexpr std::string_view kDamagedRecordsKey = "withdrawData.damaged";
  static constexpr std::string_view kAccountSuffix = "_Account";
  static constexpr std::string_view kSelectedTypeKey = "CurSelectType";
  static constexpr std::string_view kVerificationKey = "IsVerificationCode";
  // The content address of the payment-type pictures ("Card_<type>", "BigCard_<type>").
  static constexpr std::string_view kPicturesAddress = "withdraw";
  // Asset type and payout kind of a cash payout.
  static constexpr int kCashAssetType = 8;
  // External account type of a Pix payee.
  static constexpr std::string_view kPixAccountType = "C";

  // Where a tier's payout stands, as told to payout listeners: the deduction and the order were
  // saved (Requested), then the backend's answer (Paid, Refused) or none yet (Pending).
  enum class PayoutStep { Requested, Paid, Pending, Refused };
  using PayoutListener = std::function<void(int tierId, double amount, PayoutStep step)>;
  using PayoutSender =
      std::function<void(const VOQ::WithdrawRequest& request, const std::string& requestId,
                         VOQ::HttpYnd::OnPayoutAnswer done)>;

  // The "withdraw" section, read once the network configuration has arrived (nothing before,
  // or when the section is missing or unreadable).
  const std::optional<WithdrawConfig>& config() const;
  // Replaces the configuration (a fresh section, tests).
  void UseConfig(std::optional<WithdrawConfig> config) {
    config_ = std::move(config);
    configRead_ = true;
  }

  // A copy of the tier's record, created (and saved) on first request with the tier's amount;
  // nothing (logged) for an id no configured tier has. Changes reach the store through
  // SaveRecord only.
  std::optional<WithdrawData> GetRecord(int id);
  // Replaces the stored record of the same id, or appends it; then stores the list.
  void SaveRecord(const WithdrawData& record);
  // The stored state of the tier; Condition while it has no record. Creates no record.
  WithdrawState StateOf(int id) const;
  // The first configured tier with that id, or null.
  const WithdrawTier* GetTier(int id) const;

  WithdrawType GetSelectedType() const;
  void SetSelectedType(WithdrawType type);
  std::shared_ptr<AccountInfo> GetAccount(WithdrawType type) const;
  void SetAccount(WithdrawType type, const AccountInfo& account);
  bool IsVerificationPassed() const;
  void SetVerificationPassed(bool passed);

  // The payment types offered in the player's country: those of the first entry for the
  // country, else those of the first entry; empty (logged) without any entry.
  std::vector<WithdrawType> GetSupportedTypes() const;
  std::vector<WithdrawType> GetSupportedTypes(std::string_view country) const;

  // "Card_<type name>" and "BigCard_<type name>", or null when there is no such picture.
  const engine::Sprite* GetCardSprite(WithdrawType type) const;
  const engine::Sprite* GetBigCardSprite(WithdrawType type) const;
  // Reads the payment-type pictures (at once) when they are not read yet.
  void LoadPictures(engine::AssetLoader& loader);

  // Stamps the tier's record with the server time and the selected type's account.
  void SetSubmitInfo(int id);
  // Cashes the tier out (see the class comment) and sends its payout. False, changing nothing,
  // when the tier is unknown, already complete, its record has no account, or the balance is
  // below the cash its Collect conditions take.
  bool CompleteTier(int id);
  // Sends the tier's pending payout unless it is already on its way; nothing for a tier
  // without one. `onDone` hears the step it reached (Paid, Pending or Refused).
  void SubmitPayout(int id, std::function<void(PayoutStep)> onDone = {});
  // Sends every pending payout (at start, and when the cash-out screen opens).
  void ResendPendingPayouts();
  // True while the tier's payout request (or any, without an id) waits for its answer.
  bool IsPayoutInFlight(int id) const { return inFlight_.contains(id); }
  bool IsAnyPayoutInFlight() const { return !inFlight_.empty(); }

  int AddPayoutListener(PayoutListener listener);
  void RemovePayoutListener(int id);
  // How payouts are sent; the SDK's account service unless replaced (tests).
  void SetPayoutSender(PayoutSender sender) { sender_ = std::move(sender); }

 protected:
  void OnSingletonInit() override;

 private:
  friend class VOQ::GameSingleton<WithdrawManager>;
  WithdrawManager() = default;

  WithdrawData* Find(int id);
  void KeepDamagedRecordsAside() const;
  void StoreRecords() const;
  PayoutOrder MakeOrder(const WithdrawData& record, const AccountInfo& account,
                        double deducted) const;
  void OnPayoutAnswer(int id, const std::string& requestId, const VOQ::BusinessAnswer& answer,
                      const std::function<void(PayoutStep)>& onDone);
  void MarkPaid(WithdrawData& record);
  void GiveBack(WithdrawData& record);
  void Notify(int tierId, double amount, PayoutStep step) const;

  mutable std::optional<WithdrawConfig> config_;
  mutable bool configRead_ = false;
  std::vector<WithdrawData> records_;
  PictureSet pictures_;
  bool picturesLoaded_ = false;
  std::set<int> inFlight_;
  std::map<int, PayoutListener> listeners_;
  int nextListenerId_ = 1;
  PayoutSender sender_;
};

// Texts of a payout's analytics events: the account with most of it hidden ("p***@example.com",
// "***6789"), and the amount with "." as its decimal point whatever the locale.
std::string MaskedAccount(std::string_view account);
std::string PayoutAmountText(double amount);

}  // namespace game
