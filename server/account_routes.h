#pragma once

#include "server/route_table.h"
#include "server/service_context.h"

namespace backend {

// Login (POST "login"), push-token update (GET "/user/fbToken"), AppsFlyer id (GET
// "/user/afId"), notification scheduling (POST "addNotification") and cancelling (GET
// "/notification/cancel").
void AddAccountRoutes(RouteTable& routes, const ServiceContext& context);

}  // namespace backend
