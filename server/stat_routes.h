#pragma once

#include "server/route_table.h"
#include "server/service_context.h"

namespace backend {

// Statistics batches (POST "stat"): stored row by row, with the caller's user when the token is
// known (batches may come before the first login). Rows of the event and user tables are named by
// their request id; a row whose id is already stored is stored only once, and its batch is still
// answered with success.
void AddStatRoutes(RouteTable& routes, const ServiceContext& context);

}  // namespace backend
