#pragma once

#include <cstdint>
#include <optional>

#include "server/answer_hold.h"
#include "server/payout_mode.h"
#include "server/served_content.h"
#include "server/server_clock.h"
#include "server/store.h"
#include "server/wire_codec.h"

namespace backend {

// What the operations share: the store, the served configuration, the clock, and what the
// service does with payout requests.
struct ServiceContext {
  Store& store;
  const ServedContent& content;
  WallClock clock;
  PayoutMode payoutMode;
  AnswerHold& payoutHold;

  int64_t Now() const { return UnixSeconds(clock()); }
  // The user the call's token was issued to, or nullopt for a missing or unknown token.
  std::optional<int64_t> Caller(const Call& call) const;
};

}  // namespace backend
