#include "server/route_table.h"

#include <utility>

namespace backend {
namespace {

const RouteHandler* Find(const std::map<std::string, RouteHandler, std::less<>>& routes,
                         std::string_view key) {
  const auto found = routes.find(key);
  return found == routes.end() ? nullptr : &found->second;
}

}  // namespace

void RouteTable::AddPost(std::string method, RouteHandler handler) {
  posts_[std::move(method)] = std::move(handler);
}

void RouteTable::AddGet(std::string path, RouteHandler handler) {
  gets_[std::move(path)] = std::move(handler);
}

const RouteHandler* RouteTable::FindPost(std::string_view method) const {
  return Find(posts_, method);
}

const RouteHandler* RouteTable::FindGet(std::string_view path) const {
  return Find(gets_, path);
}

}  // namespace backend
