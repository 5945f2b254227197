#include "server/payout_routes.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "server/call_members.h"
#include "server/payout_mode.h"
#include "server/wire_format.h"

namespace backend {
namespace {

// The only asset type and payout kind the game pays out.
constexpr int kCashAsset = 8;
constexpr int kMicroPayout = 7;

// The payment types the game offers; "payerMax-PIX" also needs the payee's personal id.
constexpr std::array<std::string_view, 6> kPaymentTypes = {
    "payerMax-DANA", "payerMax-PagBank", "Paypal", "payerMax-PIX", "QlWl", "Sberbank"};
constexpr std::string_view kPix = "payerMax-PIX";

bool IsCashPayout(std::optional<long long> assetType, std::optional<long long> payoutKind) {
  return assetType == kCashAsset && payoutKind == kMicroPayout;
}

// Why the request cannot be paid, or "" when it can.
std::string_view RefusalOf(const PayoutRequest& request) {
  if (std::find(kPaymentTypes.begin(), kPaymentTypes.end(), request.paymentType) ==
      kPaymentTypes.end())
    return "unsupported payment type";
  if (request.account.empty()) return "no receiving account";
  if (!(request.amount > 0)) return "amount must be positive";
  if (request.paymentType == kPix &&
      (request.personalId.empty() || request.externalAccountType.empty()))
    return "PIX needs the account type and personal id";
  return "";
}

// The answer to a payout request by how it met the stored ones. A new request reaching here in
// the refusing mode was not stored.
Answer AnswerStored(const ServiceContext& context, PayoutStored stored) {
  switch (stored) {
    case PayoutStored::kNew:
      if (context.payoutMode == PayoutMode::kRefuse)
        return Answer::Error(wire::kPayoutRefused, "payouts are refused by this service");
      [[fallthrough]];
    case PayoutStored::kReplay:
      if (context.payoutMode == PayoutMode::kStall) context.payoutHold.Wait();
      return Answer::Ok();
    case PayoutStored::kConflict:
      return Answer::Error(wire::kRequestIdReused, "request id already used by another payout");
    case PayoutStored::kFailed:
      break;
  }
  return Answer::Error(wire::kServerError, "storage failed");
}

Answer RequestPayout(const ServiceContext& context, const Call& call) {
  const std::optional<int64_t> user = context.Caller(call);
  if (!user) return Answer::Error(wire::kBadToken, "invalid token");
  // The nonce identifies the request: a request delivered twice is stored once, and another
  // payout under a used id is refused.
  if (call.nonce.empty()) return Answer::Error(wire::kBadParameters, "no request id");
  const std::optional<long long> assetType = IntegerMember(call.members, "zichanleixing");
  const std::optional<long long> payoutKind = IntegerMember(call.members, "tixianleixing");
  const std::optional<double> amount = NumberMember(call.members, "total");
  if (!IsCashPayout(assetType, payoutKind) || !amount)
    return Answer::Error(wire::kBadParameters, "payout needs asset type 8, kind 7 and a total");

  PayoutRequest request;
  request.requestId = call.nonce;
  request.assetType = kCashAsset;
  request.payoutKind = kMicroPayout;
  request.paymentType = TextMember(call.members, "zhifufangshi");
  request.account = TextMember(call.members, "shoukuanzhanghao");
  request.receiverName = TextMember(call.members, "shoukuanren");
  request.externalAccountType = TextMember(call.members, "disanfangzhanghuleixing");
  request.personalId = TextMember(call.members, "gerenshibiehao");
  request.amount = *amount;
  request.requestedAt = context.Now();
  if (const std::string_view refusal = RefusalOf(request); !refusal.empty())
    return Answer::Error(wire::kPayoutRefused, std::string(refusal));

  return AnswerStored(context, context.payoutMode == PayoutMode::kRefuse
                                   ? context.store.MatchPayout(*user, request)
                                   : context.store.AddPayout(*user, request));
}

Answer PayoutRecords(const ServiceContext& context, const Call& call) {
  const std::optional<int64_t> user = context.Caller(call);
  if (!user) return Answer::Error(wire::kBadToken, "invalid token");
  const std::optional<long long> assetType = IntegerMember(call.members, "zichanleixing");
  const std::optional<long long> payoutKind = IntegerMember(call.members, "tixianleixing");
  if (!assetType || !payoutKind)
    return Answer::Error(wire::kBadParameters, "records need asset type and kind");
  const std::optional<std::vector<PayoutRecord>> records =
      context.store.Payouts(*user, static_cast<int>(*assetType), static_cast<int>(*payoutKind));
  if (!records) return Answer::Error(wire::kServerError, "storage failed");

  nlohmann::json list = nlohmann::json::array();
  double total = 0;
  for (const PayoutRecord& record : *records) {
    total += record.amount;
    list.push_back({{"id", std::to_string(record.id)},
                    {"zichanleixing", record.assetType},
                    {"zhifufangshi", record.paymentType},
                    {"total", record.amount},
                    {"status", record.status},
                    {"tixianshijian", FormatServerTime(record.requestedAt)}});
  }
  return Answer::Ok(
      {{"total", total}, {"list", std::move(list)}, {"zhanghuyue", nlohmann::json::array()}});
}

}  // namespace

void AddPayoutRoutes(RouteTable& routes, const ServiceContext& context) {
  routes.AddPost("withdraw", BindRoute(context, RequestPayout));
  routes.AddGet("/withdraw/records", BindRoute(context, PayoutRecords));
}

}  // namespace backend
