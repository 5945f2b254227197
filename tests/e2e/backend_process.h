#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"

namespace e2e {

// The stand-in backend on a free loopback port, as ./play.sh starts it, serving the shipped
// content or the content folder given; stopped at the end.
class BackendProcess {
 public:
  explicit BackendProcess(const std::filesystem::path& data,
                          const std::filesystem::path& content = {}) {
    std::vector<std::string> command = {MATCHVAULT_BACKEND_BINARY, "--port", "0", "--data",
                                        data.string()};
    if (!content.empty()) command.insert(command.end(), {"--content", content.string()});
    const Spawned backend = SpawnReadingOutput(command);
    pid_ = backend.pid;
    if (pid_ <= 0) return;
    // Its first line is its address, printed once it serves.
    if (FILE* lines = fdopen(backend.output, "r")) {
      char line[256] = {};
      if (fgets(line, sizeof line, lines)) url_ = line;
      while (!url_.empty() && (url_.back() == '\n' || url_.back() == '\r')) url_.pop_back();
      fclose(lines);
    }
  }
  ~BackendProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  BackendProcess(const BackendProcess&) = delete;
  BackendProcess& operator=(const BackendProcess&) = delete;

  const std::string& url() const { return url_; }
  // The certificate the game trusts it by, under its data folder.
  static std::filesystem::path CertificateIn(const std::filesystem::path& data) {
    return data / "backend-cert.pem";
  }

 private:
  pid_t pid_ = -1;
  std::string url_;
};

}  // namespace e2e
