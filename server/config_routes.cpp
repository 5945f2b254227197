#include "server/config_routes.h"

#include "server/call_members.h"

namespace backend {
namespace {

Answer GameConfig(const ServiceContext& context, const Call& call) {
  const std::vector<std::string> codes = SplitCodes(TextMember(call.members, "bizCode"));
  return Answer::Ok({{"list", context.content.GameConfigEntries(codes)}});
}

Answer Strategy(const ServiceContext& context, const Call& call) {
  const std::vector<std::string> codes = SplitCodes(TextMember(call.members, "bizCode"));
  return Answer::Ok(context.content.StrategyRecords(codes));
}

}  // namespace

void AddConfigRoutes(RouteTable& routes, const ServiceContext& context) {
  routes.AddPost("gameConfig", BindRoute(context, GameConfig));
  routes.AddPost("strategy", BindRoute(context, Strategy));
}

}  // namespace backend
