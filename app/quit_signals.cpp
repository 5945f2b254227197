/*
 * Records the first quit signal in a process-wide variable that the runners poll through
 * received(), with the handlers installed and restored by the object's lifetime.
 */
#include "app/quit_signals.h"

#include <cstring>

namespace app {
namespace {

// The order ties each signal to its slot in previous_, which must have as many elements as this
// list.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A volatile sig_atomic_t is a type that a signal handler may write to.
volatile std::sig_atomic_t receivedSignal = 0;

extern "C" void OnQuitSignal(int signal) {
  if (receivedSignal == 0) receivedSignal = signal;
}

}  // namespace

QuitSignals::QuitSignals() {
  // Cleared before the handlers go in, so a signal from an earlier run does not end this one.
  receivedSignal = 0;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // Restarted system calls: a signal during a write or a wait does not fail it.
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

QuitSignals::~QuitSignals() {
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

int QuitSignals::received() const {
  return receivedSignal;
}

std::string QuitSignals::Name(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "signal " + std::to_string(signal);
  }
}

}  // namespace app
