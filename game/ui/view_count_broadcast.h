#pragma once

#include <string>

#include "sdk/core/delegate.h"

namespace game {

// The process-wide news of how many views a layer root has open: (root object name, count),
// raised on every open and every removal. Handlers have an identity (an object and method, a
// free function or a key), so one can subscribe once and unsubscribe when it goes away.
// Subscribing and unsubscribing are safe from any thread; a raise runs the handlers it found
// when it began.
class ViewCountBroadcast {
 public:
  using Handler = VOQ::Delegate<const std::string&, int>;

  // Adds the handler unless an equal one is already subscribed.
  static void SubscribeViewCountOnce(const Handler& handler);
  // Adds the handler even when an equal one is subscribed (it then runs twice).
  static void SubscribeViewCount(const Handler& handler);
  // Removes the last subscription equal to the handler; nothing when there is none.
  static void UnsubscribeViewCount(const Handler& handler);
  static void RaiseViewCount(const std::string& rootName, int openViewCount);
};

}  // namespace game
