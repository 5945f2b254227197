/*
 * Logs the user in, reports push and attribution ids, schedules and cancels notifications, sends
 * payouts and reads their records. A successful login stores Token and UserInfo and then sends the
 * push token if one is already known. Adding and cancelling a notification meet on the same TaskId
 * digest. Payout answers keep a refusal apart from silence, and VerdictOf sorts them on that
 * basis.
 */
#include "sdk/net/http_ynd.h"

#include <chrono>
#include <cstdio>

#include "sdk/core/string_category.h"
#include "sdk/core/utils.h"
#include "sdk/core/voq_config.h"
#include "sdk/core/voq_device_mgr.h"
#include "sdk/net/http_wire.h"
#include "sdk/net/server_time_mgr.h"

namespace VOQ {
namespace {

constexpr std::string_view kTimezonePrefix = "local ";

std::string LocalTimeText() {
  const auto now = std::chrono::floor<std::chrono::seconds>(Utils::LocalNow());
  // Subtracting the start of the day from the whole seconds leaves the time of day: 25750.9
  // seconds after midnight is floored to 25750 and printed as 07:09:10.
  const auto day = std::chrono::floor<std::chrono::days>(now);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{now - day};
  char text[32];
  std::snprintf(text, sizeof(text), "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

}  // namespace

void HttpYnd::Init() {
  SetUp(VOQConfig::ServerUrl(), /*withAppVersion=*/true);
}

std::string HttpYnd::Decrypt(std::string_view text) const {
  // Text that is not Base64 is taken as already plain and returned unchanged, so an unencrypted
  // answer can still be parsed.
  if (!StringCategory::IsBase64String(text)) return std::string(text);
  return HttpService::Decrypt(text);
}

void HttpYnd::Login(OnLoginComplete done) {
  iDeviceInfo& device = VOQDeviceMgr::Instance();
  LoginRequestBean bean;
  bean.googleAdvertisingId = device.gaid();
  bean.oaid = device.oaid();
  bean.idfa = device.idfa();
  bean.idfv = device.idfv();
  bean.batId = device.privateId();
  bean.androidID = device.androidId();
  bean.country = device.country();
  bean.deviceNumber = device.imei();
  bean.timezone = std::string(kTimezonePrefix) + LocalTimeText();
  bean.method = wire::kLoginApi;
  bean.marker = wire::kMarkerValue;
  StartRequest<YndResponse>(
      Serialised(bean), BodyKind::Record, std::string(wire::kLoginApi),
      [this, done = std::move(done)](bool success, const YndResponse& response) {
        OnLoginAnswer(success, response, done);
      },
      "POST");
}

void HttpYnd::OnLoginAnswer(bool success, const YndResponse& response, OnLoginComplete done) {
  // An answer with code 0 but no readable server time counts as a failure and so takes the retry
  // path below.
  if (success && !ServerTimeMgr::ParseServerTime(response.data.curTime)) {
    VOQLog::LogError("login answer without a readable server time");
    success = false;
  }
  if (success) {
    // Both are stored before the callback runs, so it already sees the new login. The pointer it
    // receives leads into UserInfo, whose content a later login overwrites.
    Token = response.data.assToken;
    UserInfo = response.data;
    if (done) done(true, "", &*UserInfo);
    if (!firebaseToken_.empty()) UpdateFirebaseToken(firebaseToken_);
    return;
  }
  // Every failed login answer lowers this member, so separate Login calls draw on the same budget.
  // With 2 left, failures bring it to 1, 0 and -1: two retries, then the third failure is
  // reported. A retry starts at once with a newly built record, and the caller hears only the
  // final outcome.
  if (--loginRetriesLeft_ >= 0) {
    Login(std::move(done));
    return;
  }
  if (done) done(false, response.msg, nullptr);
}

void HttpYnd::UpdateFirebaseToken(const std::string& token) {
  Get(Serialised(UpdateFirebaseTokenBean{token, firebaseAppInstanceId_}),
      std::string(wire::kPushTokenApi), {});
}

void HttpYnd::UploadAppsflyerID(const std::string& id) {
  Get(Serialised(AfIDRequestBean{id}), std::string(wire::kAppsFlyerIdApi), {});
}

std::string HttpYnd::TaskId(std::string_view id) const {
  iDeviceInfo& device = VOQDeviceMgr::Instance();
  // The order and choice of parts must stay the same for adding and cancelling. The same id gives
  // the same digest while the device ids and the app key are unchanged, which is how
  // RemoveNotification addresses what AddNotification scheduled.
  return Utils::MD5String(std::string(id) + device.idfa() + device.idfv() + device.androidId() +
                          device.gaid() + VOQConfig::AppKey());
}

void HttpYnd::AddNotification(const std::string& id, float delaySeconds, const std::string& title,
                              const std::string& content, const std::string& data,
                              OnNetComplete done) {
  // Checked before the id, so a call lacking both reports the missing token. Neither refusal sends
  // a request.
  if (firebaseToken_.empty()) {
    VOQLog::LogError("AddNotification: " + std::string(kNoTokenMessage));
    if (done) done(false, std::string(kNoTokenMessage));
    return;
  }
  if (id.empty()) {
    VOQLog::LogError("AddNotification: " + std::string(kNoIdMessage));
    if (done) done(false, std::string(kNoIdMessage));
    return;
  }
  FirebaseNotificationRequestBean bean;
  bean.yndAPPID = VOQConfig::YndAppId();
  bean.pushContent = content;
  bean.delayTime = delaySeconds;
  bean.pushTitle = title;
  bean.fbToken = firebaseToken_;
  bean.uniqueID = TaskId(id);
  bean.pushData = data;
  bean.method = wire::kAddNotificationApi;
  bean.marker = wire::kMarkerValue;
  StartRequest<YndResponse>(
      Serialised(bean), BodyKind::Record, std::string(wire::kAddNotificationApi),
      [done = std::move(done)](bool success, const YndResponse& response) {
        if (done) done(success, response.msg);
      },
      "POST");
}

void HttpYnd::RemoveNotification(const std::string& id, OnNetComplete done) {
  FirebaseNotificationCancelRequestBean bean;
  bean.fbTaskUniqueID = TaskId(id);
  Get(Serialised(bean), std::string(wire::kCancelNotificationApi),
      [done = std::move(done)](bool success, const std::string& msg, int, const std::string&) {
        if (done) done(success, msg);
      });
}

void HttpYnd::RequestMicroWithdraw(int assetsType, const std::string& paymentType,
                                   const std::string& account, const std::string& name,
                                   double amount, std::function<void(bool)> act,
                                   const std::string& disanfangzhanghuleixing,
                                   const std::string& gerenshibiehao) {
  // An empty request id stands for a fresh nonce. A caller that wants to repeat a payout as the
  // same request uses SendPayout with an id of its own.
  SendPayout(MakeWithdrawRequest(assetsType, paymentType, account, name, amount,
                                 disanfangzhanghuleixing, gerenshibiehao),
             "", [act = std::move(act)](const BusinessAnswer& answer) {
               // False covers both a refusal and an answer that never came; VerdictOf tells the
               // two apart.
               if (act) act(answer.answered && answer.code == 0);
             });
}

WithdrawRequest HttpYnd::MakeWithdrawRequest(int assetsType, const std::string& paymentType,
                                             const std::string& account, const std::string& name,
                                             double amount,
                                             const std::string& disanfangzhanghuleixing,
                                             const std::string& gerenshibiehao) {
  // The random number is drawn when the record is constructed, so a record that is kept and sent
  // again carries the same one.
  WithdrawRequest bean;
  bean.zichanleixing = assetsType;
  bean.zhifufangshi = paymentType;
  bean.shoukuanzhanghao = account;
  bean.shoukuanren = name;
  bean.total = amount;
  bean.tixianleixing = kMicroPayout;
  bean.disanfangzhanghuleixing = disanfangzhanghuleixing;
  bean.gerenshibiehao = gerenshibiehao;
  bean.method = wire::kWithdrawApi;
  bean.marker = wire::kMarkerValue;
  return bean;
}

HttpYnd::PayoutVerdict HttpYnd::VerdictOf(const BusinessAnswer& answer) {
  // This test has to come first: an unanswered record holds code -1 by default and would otherwise
  // read as Refused. Of the answered codes, 0 gives Paid, 1005 and 5000 give Undecided because
  // they say nothing about the payout itself, and another such as 1234 gives Refused.
  if (!answer.answered) return PayoutVerdict::Undecided;
  if (answer.code == 0) return PayoutVerdict::Paid;
  if (answer.code == wire::kBadTokenCode || answer.code == wire::kServerErrorCode)
    return PayoutVerdict::Undecided;
  return PayoutVerdict::Refused;
}

void HttpYnd::SendPayout(const WithdrawRequest& request, const std::string& requestId,
                         OnPayoutAnswer done) {
  StartIdentifiedRequest(Serialised(request), std::string(wire::kWithdrawApi), requestId,
                         std::move(done));
}

void HttpYnd::GetWithdrawRecord(OnWithdrawRecords act) {
  WithddrawRecordRequest bean;
  bean.zichanleixing = kCashAsset;
  bean.tixianleixing = kMicroPayout;
  Get(Serialised(bean), std::string(wire::kWithdrawRecordApi),
      [act = std::move(act)](bool success, const std::string&, int, const std::string& data) {
        if (!act) return;
        // With exceptions switched off, empty or malformed text yields a discarded value, which is
        // not an object, so records stays empty.
        const nlohmann::json parsed = nlohmann::json::parse(data, nullptr, false);
        std::optional<WithdrawRecordData> records;
        if (parsed.is_object()) {
          try {
            records = parsed.get<WithdrawRecordData>();
          } catch (const nlohmann::json::exception& failure) {
            VOQLog::LogError(std::string("unreadable payout records: ") + failure.what());
          }
        }
        // The two arguments are independent: success can come with a null pointer when the data
        // was unreadable, so the receiver has to test both. The pointer refers to a local and is
        // valid only during this call.
        act(success, records ? &*records : nullptr);
      });
}

}  // namespace VOQ
