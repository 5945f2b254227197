// matchvault-backend: the stand-in backend service on loopback. Prints the https address it
// serves once it is ready, then serves until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "server/backend_server.h"
#include "server/backend_settings.h"

int main(int argc, char** argv) {
  // The signals are taken by sigwait below; blocked before any thread starts, so every thread
  // inherits the mask and none is interrupted.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::string error;
  const auto environment = [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  std::optional<backend::BackendOptions> options =
      backend::ParseBackendOptions(argc, argv, environment, &error);
  if (!options) {
    std::fprintf(stderr, "matchvault-backend: %s\n", error.c_str());
    return 2;
  }
  backend::BackendServer server(std::move(*options));
  if (!server.Start(&error)) {
    std::fprintf(stderr, "matchvault-backend: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s\n", server.url().c_str());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  server.Stop();
  return 0;
}
