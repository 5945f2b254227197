#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/payout_mode.h"
#include "server/server_clock.h"
#include "server/wire_codec.h"

namespace httplib {
struct Response;
}

namespace backend {

class AnswerHold;
class BackendHttps;
class Store;
class ServedContent;
struct ServiceContext;
class WebAdPages;
class RouteTable;

struct BackendOptions {
  std::filesystem::path dataDir;                              // database and certificate
  std::filesystem::path contentDir = MATCHVAULT_CONTENT_DIR;  // served configuration
  int port = 0;                                               // 0 picks a free port
  Credentials credentials;
  WallClock clock = [] { return std::chrono::system_clock::now(); };
  PayoutMode payoutMode = PayoutMode::kPay;
  // How long the stalling payout mode holds an answer: past the clients' 10 s time-out.
  std::chrono::milliseconds payoutStall{30000};
  // The longest a connection may take over its TLS handshake, between the bytes of a request,
  // and idle between kept-alive requests before the service closes it.
  std::chrono::milliseconds connectionTimeout{2000};
};

// The stand-in backend: HTTPS on 127.0.0.1 only, with the certificate of its data folder, the
// state in its SQLite database, answering every call in the backend's wire format. Each open
// connection is served on a worker thread of its own (up to kMaxWorkers), so idle or slow
// connections cannot hold up the others.
class BackendServer {
 public:
  static constexpr size_t kMaxWorkers = 256;
  // Connections waiting to be accepted.
  static constexpr int kListenBacklog = 1024;
  // The largest request body (the encrypted text) the service reads; larger ones are refused
  // with the body-too-large code.
  static constexpr size_t kMaxBodyBytes = 1u << 20;

  explicit BackendServer(BackendOptions options);
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  // Prepares the data folder, opens the store, binds and starts serving. False with the reason
  // in `error` when any step fails.
  bool Start(std::string* error);
  // Stops accepting, finishes the calls in flight and closes the store. Safe to call twice.
  void Stop();

  int port() const { return port_; }
  // "https://127.0.0.1:<port>", also the address the body cipher is keyed by.
  std::string url() const;
  std::filesystem::path certificatePath() const;

 private:
  void AnswerTooLarge(httplib::Response& response) const;

  BackendOptions options_;
  int port_ = 0;
  std::unique_ptr<Store> store_;
  std::unique_ptr<ServedContent> content_;
  std::unique_ptr<WebAdPages> webAdPages_;
  std::unique_ptr<ServiceContext> context_;
  std::unique_ptr<RouteTable> routes_;
  std::unique_ptr<WireCodec> codec_;
  std::unique_ptr<AnswerHold> payoutHold_;
  std::unique_ptr<BackendHttps> http_;
  std::thread listener_;
  std::atomic<bool> listenEnded_{false};
};

}  // namespace backend
