/*
 * Keeps one list of handlers for the whole process and runs them on a raise. The mutex guards only
 * the pointer to the list: a raise takes its own share of the list and lets go of the lock before
 * calling anyone. A handler may therefore subscribe or unsubscribe without deadlock, and the
 * change shows from the next raise.
 */
#include "game/ui/view_count_broadcast.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace game {

namespace {

using HandlerList = std::vector<ViewCountBroadcast::Handler>;

// Published lists are never changed: a change builds a new list and swaps it in.
struct Subscribers {
  std::mutex mutex;
  std::shared_ptr<const HandlerList> list;
};

Subscribers& TheSubscribers() {
  static Subscribers subscribers;
  return subscribers;
}

void Append(const ViewCountBroadcast::Handler& handler, bool unlessPresent) {
  Subscribers& s = TheSubscribers();
  std::lock_guard lock(s.mutex);
  if (unlessPresent && s.list &&
      std::find(s.list->begin(), s.list->end(), handler) != s.list->end())
    return;
  auto next = s.list ? std::make_shared<HandlerList>(*s.list) : std::make_shared<HandlerList>();
  next->push_back(handler);
  s.list = std::move(next);
}

}  // namespace

void ViewCountBroadcast::SubscribeViewCountOnce(const Handler& handler) {
  Append(handler, true);
}

void ViewCountBroadcast::SubscribeViewCount(const Handler& handler) {
  Append(handler, false);
}

void ViewCountBroadcast::UnsubscribeViewCount(const Handler& handler) {
  Subscribers& s = TheSubscribers();
  std::lock_guard lock(s.mutex);
  if (!s.list) return;
  const auto last = std::find(s.list->rbegin(), s.list->rend(), handler);
  if (last == s.list->rend()) return;
  auto next = std::make_shared<HandlerList>(*s.list);
  // Turns the reverse position into a forward index: for the middle of 3 handlers the distance to
  // rend is 2, so index 1 is erased.
  next->erase(next->begin() + (std::distance(last, s.list->rend()) - 1));
  // An emptied list goes back to null, which RaiseViewCount takes as nobody listening.
  s.list = next->empty() ? nullptr : std::move(next);
}

void ViewCountBroadcast::RaiseViewCount(const std::string& rootName, int openViewCount) {
  std::shared_ptr<const HandlerList> handlers;
  {
    Subscribers& s = TheSubscribers();
    std::lock_guard lock(s.mutex);
    handlers = s.list;
  }
  if (!handlers) return;
  for (const Handler& handler : *handlers) handler(rootName, openViewCount);
}

}  // namespace game
