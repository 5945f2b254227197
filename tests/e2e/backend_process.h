#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace e2e {

// The stand-in backend on a free loopback port, as ./play.sh starts it, serving the shipped
// content or the content folder given; stopped at the end.
class BackendProcess {
 public:
  explicit BackendProcess(const std::filesystem::path& data,
                          const std::filesystem::path& content = {}) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      if (content.empty()) {
        execl(MATCHVAULT_BACKEND_BINARY, MATCHVAULT_BACKEND_BINARY, "--port", "0", "--data",
              data.c_str(), static_cast<char*>(nullptr));
      } else {
        execl(MATCHVAULT_BACKEND_BINARY, MATCHVAULT_BACKEND_BINARY, "--port", "0", "--data",
              data.c_str(), "--content", content.c_str(), static_cast<char*>(nullptr));
      }
      _exit(127);
    }
    close(out[1]);
    // Its first line is its address, printed once it serves.
    if (FILE* lines = fdopen(out[0], "r")) {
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
