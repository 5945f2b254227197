#pragma once

#include "server/route_table.h"
#include "server/service_context.h"

namespace backend {

// Game configuration (POST "gameConfig") and strategy (POST "strategy"), both chosen by the
// comma-separated business codes of "bizCode".
void AddConfigRoutes(RouteTable& routes, const ServiceContext& context);

}  // namespace backend
