#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "server/backend_server.h"
#include "tests/support/temp_folder.h"

namespace backend::testing {

inline constexpr const char* kAppKey = "test-app-key";
inline constexpr const char* kAppSecret = "test-app-secret";

// One answer as a client sees it: the HTTP status and the decrypted envelope.
struct Reply {
  int status = 0;
  nlohmann::json envelope;
  int code() const { return envelope.value("code", -1); }
  const nlohmann::json& data() const { return envelope["data"]; }
};

// What a request carries; tests change one part to see it refused.
struct Outgoing {
  std::string appSecret = kAppSecret;
  std::string token;
  std::string nonce = "nonce-1";
  std::optional<std::string> digest;  // the right one when unset
};

// A client speaking the backend's wire format over HTTPS, trusting only the service's own
// certificate (verification on).
class WireClient {
 public:
  WireClient(const BackendServer& server, std::string host = "127.0.0.1");

  Reply Post(const nlohmann::json& body, const Outgoing& outgoing = {});
  // The exchange as it went, for requests expected to get no answer.
  httplib::Result PostResult(const nlohmann::json& body, const Outgoing& outgoing);
  // Members in order, sent as the encrypted query of a GET to `path`.
  Reply Get(const std::string& path,
            const std::vector<std::pair<std::string, std::string>>& members,
            const Outgoing& outgoing = {});
  // Sends `cipherBody` as it is, with the digest of `plain`.
  Reply PostRaw(const std::string& cipherBody, const std::string& plain, const Outgoing& outgoing);

  std::string Encrypt(const std::string& plain) const;
  // How long a request waits for its answer (10 s unless set).
  void SetReadTimeout(std::chrono::milliseconds timeout);

 private:
  Reply Decode(const httplib::Result& result) const;
  httplib::Headers HeadersFor(const std::string& plain, const Outgoing& outgoing) const;

  std::string url_;
  std::unique_ptr<httplib::SSLClient> http_;
};

// A running service on an ephemeral port over a fresh data folder, with a clock the test sets.
class BackendFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts (or restarts) the service on the same data folder, with the options `configure_`
  // changes.
  void StartServer();
  void StopServer();

  // Logs a device in and gives the login answer's data.
  nlohmann::json Login(WireClient& client, const std::string& deviceId);
  // Rows of a table in the service's database.
  long long CountRows(const std::string& sql) const;

  // 2026-03-31 23:59:30 UTC.
  std::atomic<int64_t> now_{1775001570};
  test_support::TempFolder dataFolder_{"backend"};
  const std::filesystem::path dataDir_ = dataFolder_.path();
  std::function<void(BackendOptions&)> configure_ = [](BackendOptions&) {};
  std::unique_ptr<BackendServer> server_;
  std::unique_ptr<WireClient> client_;
};

}  // namespace backend::testing
