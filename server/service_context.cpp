#include "server/service_context.h"

#include "server/secure_text.h"

namespace backend {

std::optional<int64_t> ServiceContext::Caller(const Call& call) const {
  if (call.token.empty()) return std::nullopt;
  return store.UserForToken(Sha256Hex(call.token));
}

}  // namespace backend
