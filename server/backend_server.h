#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/server_clock.h"
#include "server/wire_codec.h"

namespace httplib {
class SSLServer;
}

namespace backend {

class Store;
class ServedContent;
struct ServiceContext;
class RouteTable;

struct BackendOptions {
  std::filesystem::path dataDir;                              // database and certificate
  std::filesystem::path contentDir = MATCHVAULT_CONTENT_DIR;  // served configuration
  int port = 0;                                               // 0 picks a free port
  Credentials credentials;
  WallClock clock = [] { return std::chrono::system_clock::now(); };
};

// The stand-in backend: HTTPS on 127.0.0.1 only, with the certificate of its data folder, the
// state in its SQLite database, answering every call in the backend's wire format. Requests are
// served on the HTTP library's worker threads.
class BackendServer {
 public:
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
  BackendOptions options_;
  int port_ = 0;
  std::unique_ptr<Store> store_;
  std::unique_ptr<ServedContent> content_;
  std::unique_ptr<ServiceContext> context_;
  std::unique_ptr<RouteTable> routes_;
  std::unique_ptr<WireCodec> codec_;
  std::unique_ptr<httplib::SSLServer> http_;
  std::thread listener_;
  std::atomic<bool> listenEnded_{false};
};

}  // namespace backend
