#pragma once

#include "server/route_table.h"
#include "server/service_context.h"

namespace backend {

// Payout requests (POST "withdraw") and payout records (GET "/withdraw/records").
void AddPayoutRoutes(RouteTable& routes, const ServiceContext& context);

}  // namespace backend
