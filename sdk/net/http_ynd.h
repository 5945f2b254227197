#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/net/account_records.h"
#include "sdk/net/base_http.h"

namespace VOQ {

// The account service: login (with its token, which later calls carry), push-token and
// AppsFlyer id updates, push notifications, payout requests and payout records.
class HttpYnd : public BaseHttp<HttpYnd> {
 public:
  // (success, message, the logged-in user or null).
  using OnLoginComplete =
      std::function<void(bool success, const std::string& msg, const YndLoginResponse* user)>;
  using OnWithdrawRecords = std::function<void(bool success, const WithdrawRecordData* data)>;
  using OnPayoutAnswer = std::function<void(const BusinessAnswer& answer)>;

  // What a payout request's answer decides. Paid: business code 0, the only success. Refused:
  // any other business code, except the two that say nothing about the payout itself (the login
  // token was not accepted, the backend failed to store): those, like no answer at all, leave
  // the payout undecided, to be sent again under its request id.
  enum class PayoutVerdict { Paid, Refused, Undecided };
  static PayoutVerdict VerdictOf(const BusinessAnswer& answer);

  static constexpr int kLoginRetries = 3;
  static constexpr int kCashAsset = 8;
  static constexpr int kMicroPayout = 7;
  static constexpr std::string_view kNoTokenMessage = "no push token yet";
  static constexpr std::string_view kNoIdMessage = "no notification id";

  // The token of the last successful login, and that login's answer.
  static inline std::string Token;
  static inline std::optional<YndLoginResponse> UserInfo;

  void Init() override;
  // Non-Base64 text (a plain answer) passes through.
  std::string Decrypt(std::string_view text) const override;

  // Logs in, retrying at once after a failure while the service's budget of three retries
  // lasts; done is called once. An answer without a readable "curTime" counts as a failure.
  void Login(OnLoginComplete done);
  void UpdateFirebaseToken(const std::string& token);
  void UploadAppsflyerID(const std::string& id);
  void AddNotification(const std::string& id, float delaySeconds, const std::string& title,
                       const std::string& content, const std::string& data, OnNetComplete done);
  void RemoveNotification(const std::string& id, OnNetComplete done);
  void RequestMicroWithdraw(int assetsType, const std::string& paymentType,
                            const std::string& account, const std::string& name, double amount,
                            std::function<void(bool)> act,
                            const std::string& disanfangzhanghuleixing,
                            const std::string& gerenshibiehao);
  void GetWithdrawRecord(OnWithdrawRecords act);

  // The payout request the two calls below send: the arguments of RequestMicroWithdraw, with
  // payout kind 7 and the request's operation name and marker.
  static WithdrawRequest MakeWithdrawRequest(int assetsType, const std::string& paymentType,
                                             const std::string& account, const std::string& name,
                                             double amount,
                                             const std::string& disanfangzhanghuleixing,
                                             const std::string& gerenshibiehao);
  // Sends `request` under `requestId` (its nonce): sending the same request again under the same
  // id lets the backend store it once. `done` tells a business answer from no answer.
  void SendPayout(const WithdrawRequest& request, const std::string& requestId,
                  OnPayoutAnswer done);

  // The id under which the backend schedules a notification for this device and app.
  std::string TaskId(std::string_view id) const;

  void SetFirebaseToken(std::string token) { firebaseToken_ = std::move(token); }
  const std::string& firebaseToken() const { return firebaseToken_; }
  void SetFirebaseAppInstanceId(std::string id) { firebaseAppInstanceId_ = std::move(id); }
  int loginRetriesLeft() const { return loginRetriesLeft_; }

 private:
  void OnLoginAnswer(bool success, const YndResponse& response, OnLoginComplete done);

  std::string firebaseToken_;
  std::string firebaseAppInstanceId_;
  int loginRetriesLeft_ = kLoginRetries;
};

}  // namespace VOQ
