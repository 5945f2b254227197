#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Request headers in the order they were first set. Names compare without regard to case, as
// HTTP does: setting a name again replaces its value, so each name is sent once.
class WebHeaders {
 public:
  void Set(std::string_view name, std::string_view value);
  std::optional<std::string_view> Get(std::string_view name) const;
  bool Has(std::string_view name) const { return Get(name).has_value(); }
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

// One HTTP exchange to make. TLS peer and host verification are always on.
struct WebRequest {
  std::string method = "GET";
  std::string url;
  WebHeaders headers;
  std::string body;           // sent for every method but GET when not empty
  double timeoutSeconds = 0;  // the whole exchange; 0 or less waits without limit
};

enum class WebResult {
  Success,          // an answer with a status below 400
  ConnectionError,  // no answer: refused, unreachable, TLS failure, malformed URL
  ProtocolError,    // an answer with a status of 400 or more
  Timeout,          // the time-out ran out before the answer was complete
  Cancelled,        // cancelled by the caller, or the client shut down
};

struct WebResponse {
  WebResult result = WebResult::ConnectionError;
  long status = 0;    // HTTP status; 0 when no answer arrived
  std::string body;   // what arrived, also for protocol errors
  std::string error;  // why the exchange failed; empty on success
  // Where a redirect answer (3xx with a Location) points, resolved against the request's URL;
  // empty otherwise. Redirects are never followed by the client itself.
  std::string redirectUrl;
};

}  // namespace engine
