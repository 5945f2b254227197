#pragma once

#include <string>
#include <utility>

#include "sdk/core/multicast_event.h"

namespace VOQ {

// The install's attribution record, defined with the AppsFlyer adapter.
struct AFConversionInfo;

// Process-wide notifications of the SDK. Listeners subscribe with the events' Add and Remove
// (duplicates are refused); raisers call the static raise operations, which run the handlers in
// subscription order on the raising thread.
class Events {
 public:
  using KeyValue = std::pair<std::string, std::string>;

  // True when an ad or web-ad page starts to cover the game, false when it closes or fails.
  static inline MulticastEvent<bool> onAdShowEvent;
  // The revenue of an ad impression.
  static inline MulticastEvent<double> onRevenuePaid;
  static inline MulticastEvent<const AFConversionInfo&> onConversionDataFinish;
  static inline MulticastEvent<const std::string&> onFirebaseTokenReceived;
  // One data entry of a received remote message.
  static inline MulticastEvent<const KeyValue&> onRemoteKVReceived;
  // Title and body of a received remote message.
  static inline MulticastEvent<const std::string&, const std::string&> onRemoteMessageReceived;
  static inline MulticastEvent<> onInitCompleted;

  static void OnAdShow(bool show) { onAdShowEvent.Raise(show); }
  static void OnRevenuePaid(double revenue) { onRevenuePaid.Raise(revenue); }
  static void OnInitCompleted() { onInitCompleted.Raise(); }

  // Raised by the SDK itself (attribution and Firebase adapters).
  static void OnConversionDataFinish(const AFConversionInfo& data) {
    onConversionDataFinish.Raise(data);
  }
  static void OnFirebaseTokenReceived(const std::string& data) {
    onFirebaseTokenReceived.Raise(data);
  }
  static void OnFirebaseReceivedKV(const KeyValue& data) { onRemoteKVReceived.Raise(data); }
  static void OnFirebaseMessageReceived(const std::string& title, const std::string& body) {
    onRemoteMessageReceived.Raise(title, body);
  }
};

}  // namespace VOQ
