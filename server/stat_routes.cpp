#include "server/stat_routes.h"

#include "server/call_members.h"
#include "server/wire_format.h"

namespace backend {
namespace {

Answer StoreBatch(const ServiceContext& context, const Call& call) {
  const std::string tableName = TextMember(call.members, "tableName");
  const std::string logContent = TextMember(call.members, "logContent");
  const std::optional<long long> versionCode = IntegerMember(call.members, "versioncode");
  if (tableName.empty() || logContent.empty() || !versionCode)
    return Answer::Error(wire::kBadParameters, "batch needs tableName, versioncode, logContent");
  if (!context.store.AddEventBatch(context.Caller(call), tableName, *versionCode, logContent,
                                   context.Now()))
    return Answer::Error(wire::kServerError, "storage failed");
  return Answer::Ok();
}

}  // namespace

void AddStatRoutes(RouteTable& routes, const ServiceContext& context) {
  routes.AddPost("stat", BindRoute(context, StoreBatch));
}

}  // namespace backend
