#include "server/account_routes.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "server/call_members.h"
#include "server/secure_text.h"
#include "server/wire_format.h"

namespace backend {
namespace {

// The device ids that identify a returning user, in order of preference. Each is prefixed by
// its kind so that two kinds of id never collide.
constexpr std::array<std::string_view, 6> kDeviceIdMembers = {
    "batId", "androidID", "googleAdvertisingId", "idfv", "oaid", "idfa"};

std::string DeviceKey(const nlohmann::json& members) {
  for (const std::string_view name : kDeviceIdMembers) {
    std::string id = TextMember(members, name);
    if (!id.empty()) return std::string(name) + ":" + id;
  }
  return "";
}

Answer NoToken() {
  return Answer::Error(wire::kBadToken, "invalid token");
}

Answer Stored(bool ok) {
  return ok ? Answer::Ok() : Answer::Error(wire::kServerError, "storage failed");
}

Answer Login(const ServiceContext& context, const Call& call) {
  LoginInput input;
  input.deviceKey = DeviceKey(call.members);
  if (input.deviceKey.empty()) return Answer::Error(wire::kBadParameters, "no device id");
  input.country = TextMember(call.members, "country");
  input.timeZone = TextMember(call.members, "timezone");
  input.now = context.Now();
  const std::string token = RandomHex(16);
  input.tokenHash = Sha256Hex(token);
  input.newUserKey = RandomHex(8);
  input.newInviteCode = RandomCode(8);

  const std::optional<UserRecord> user = context.store.Login(input);
  if (!user) return Answer::Error(wire::kServerError, "storage failed");
  const int64_t registerDays = DayNumber(input.now) - DayNumber(user->registeredAt) + 1;
  return Answer::Ok({
      {"assToken", token},
      {"userID", user->userKey},
      {"accStatus", 0},
      {"userInviteCode", user->inviteCode},
      {"registerTime", FormatServerTime(user->registeredAt)},
      {"curTime", FormatServerTime(input.now)},
      {"userCountry", user->country},
      {"currency", "USD"},
      {"timeZone", user->timeZone},
      {"extra",
       {{"activeDays", std::to_string(user->activeDays)},
        {"registerDays", std::to_string(registerDays)},
        {"createTimeStamp", std::to_string(user->registeredAt)}}},
  });
}

Answer UpdatePushToken(const ServiceContext& context, const Call& call) {
  const std::optional<int64_t> user = context.Caller(call);
  if (!user) return NoToken();
  const std::string fbToken = TextMember(call.members, "fbToken");
  if (fbToken.empty()) return Answer::Error(wire::kBadParameters, "no push token");
  return Stored(context.store.SetPushToken(*user, fbToken, TextMember(call.members, "fbappID")));
}

Answer UpdateAppsFlyerId(const ServiceContext& context, const Call& call) {
  const std::optional<int64_t> user = context.Caller(call);
  if (!user) return NoToken();
  const std::string id = TextMember(call.members, "id");
  if (id.empty()) return Answer::Error(wire::kBadParameters, "no AppsFlyer id");
  return Stored(context.store.SetAppsFlyerId(*user, id));
}

Answer AddNotification(const ServiceContext& context, const Call& call) {
  const std::optional<int64_t> user = context.Caller(call);
  if (!user) return NoToken();
  const std::string uniqueId = TextMember(call.members, "uniqueID");
  const std::string fbToken = TextMember(call.members, "fbToken");
  const std::optional<double> delay = NumberMember(call.members, "delayTime");
  if (uniqueId.empty() || fbToken.empty() || !delay || *delay < 0)
    return Answer::Error(wire::kBadParameters, "notification needs uniqueID, fbToken, delayTime");
  const int64_t dueAt = context.Now() + static_cast<int64_t>(std::ceil(*delay));
  return Stored(
      context.store.AddNotification(*user, uniqueId, TextMember(call.members, "pushTitle"),
                                    TextMember(call.members, "pushContent"),
                                    TextMember(call.members, "pushData"), fbToken, dueAt));
}

Answer CancelNotification(const ServiceContext& context, const Call& call) {
  const std::optional<int64_t> user = context.Caller(call);
  if (!user) return NoToken();
  const std::string uniqueId = TextMember(call.members, "fbTaskUniqueID");
  if (uniqueId.empty()) return Answer::Error(wire::kBadParameters, "no task id");
  return Stored(context.store.RemoveNotification(*user, uniqueId));
}

}  // namespace

void AddAccountRoutes(RouteTable& routes, const ServiceContext& context) {
  routes.AddPost("login", BindRoute(context, Login));
  routes.AddPost("addNotification", BindRoute(context, AddNotification));
  routes.AddGet("/user/fbToken", BindRoute(context, UpdatePushToken));
  routes.AddGet("/user/afId", BindRoute(context, UpdateAppsFlyerId));
  routes.AddGet("/notification/cancel", BindRoute(context, CancelNotification));
}

}  // namespace backend
