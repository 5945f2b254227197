#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "server/wire_codec.h"

namespace backend {

using RouteHandler = std::function<Answer(const Call&)>;

// A handler calling operation(context, call); the context must outlive the table.
template <typename Context, typename Operation>
RouteHandler BindRoute(const Context& context, Operation operation) {
  return [&context, operation](const Call& call) { return operation(context, call); };
}

// The operations the service answers: POST calls by their "method" member, GET calls by path.
// Filled before the service starts and only read afterwards.
class RouteTable {
 public:
  void AddPost(std::string method, RouteHandler handler);
  void AddGet(std::string path, RouteHandler handler);
  const RouteHandler* FindPost(std::string_view method) const;
  const RouteHandler* FindGet(std::string_view path) const;

 private:
  std::map<std::string, RouteHandler, std::less<>> posts_;
  std::map<std::string, RouteHandler, std::less<>> gets_;
};

}  // namespace backend
