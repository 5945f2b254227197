#pragma once

#include <csignal>
#include <string>

namespace app {

// While it lives, SIGINT, SIGTERM and SIGHUP ask the run to end instead of killing the process:
// the runner sees received() between frames, leaves its loop and closes the run the usual way,
// so the game saves and quits as when its window closes. The handlers it replaced come back
// when it goes. One at a time per process.
class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // The first signal received, or 0.
  int received() const;
  // "SIGTERM" and the like.
  static std::string Name(int signal);
  // The exit code of a run a signal ended: 128 + the signal's number, as a shell reports it.
  static int ExitCode(int signal) { return 128 + signal; }

 private:
  struct sigaction previous_[3];
};

}  // namespace app
