#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "server/backend_server.h"
#include "tests/support/temp_folder.h"

namespace test_support {

// The stand-in backend as the tests run it: on loopback, with the given app credentials, serving
// the tests' server content, its database and certificate in a fresh folder of its own. Start it
// in a fixture's SetUp with ASSERT_NO_FATAL_FAILURE(backend.Start()); it stops when this ends.
class TestBackend {
 public:
  TestBackend(std::string appKey, std::string appSecret, std::string_view label = "backend")
      : folder_(label) {
    options_.dataDir = folder_.path();
    options_.contentDir = std::filesystem::path(MATCHVAULT_TEST_DATA) / "server" / "content";
    options_.credentials = {std::move(appKey), std::move(appSecret)};
  }

  // What the server starts with; change it before Start.
  backend::BackendOptions& options() { return options_; }

  // Starts the server; a failure fails the test with the server's message.
  void Start() {
    server_ = std::make_unique<backend::BackendServer>(options_);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
  }
  // Stops the server (its database is then closed); safe to call twice.
  void Stop() {
    if (server_) server_->Stop();
  }

  backend::BackendServer& server() { return *server_; }
  std::string url() const { return server_->url(); }
  std::string certificateFile() const { return server_->certificatePath().string(); }
  const std::filesystem::path& dataDir() const { return folder_.path(); }

 private:
  // First: the server, ending before it, still has its folder.
  TempFolder folder_;
  backend::BackendOptions options_;
  std::unique_ptr<backend::BackendServer> server_;
};

}  // namespace test_support
