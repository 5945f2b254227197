#pragma once

#include "server/route_table.h"
#include "server/service_context.h"

namespace backend {

// Statistics batches (POST "stat"): stored as they arrive, with the caller's user when the
// token is known (batches may come before the first login).
void AddStatRoutes(RouteTable& routes, const ServiceContext& context);

}  // namespace backend
