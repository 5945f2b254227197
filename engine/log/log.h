#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Debug is for detail a developer asks for while looking into one piece (every value a slider
// shows, every pointer press); it lies below the default minimum and is dropped unless a run
// lowers the minimum.
enum class LogLevel { Debug, Info, Warning, Error };
// "debug", "info", "warning", "error".
const char* LogLevelName(LogLevel level);

// Where every engine, SDK and game message ends up. The default sink writes to stderr; tests
// and the headless runner put their own in place. Safe to call from any thread.
using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
inline void LogDebug(std::string_view message) {
  Log(LogLevel::Debug, message);
}
inline void LogInfo(std::string_view message) {
  Log(LogLevel::Info, message);
}
inline void LogWarning(std::string_view message) {
  Log(LogLevel::Warning, message);
}
inline void LogError(std::string_view message) {
  Log(LogLevel::Error, message);
}

// A message too large for a console, such as a whole configuration document: it goes to the
// bulk sink when one is set (a log file), and otherwise to the sink like any other message.
void LogBulk(LogLevel level, std::string_view message);

// Messages below the minimum level are dropped before they reach the sink. Info (all but debug)
// by default; the SDK raises it to Error when its configuration turns printing off.
void SetMinimumLogLevel(LogLevel level);
LogLevel MinimumLogLevel();

// Replaces the sink and returns the previous one; an empty sink restores the default.
LogSink SetLogSink(LogSink sink);
// Replaces the bulk sink and returns the previous one; empty: bulk messages go to the sink.
LogSink SetBulkLogSink(LogSink sink);

// Collects every message logged while it lives, for tests.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  std::vector<std::pair<LogLevel, std::string>> messages() const;
  // True when a message of this level contains `text`.
  bool Contains(LogLevel level, std::string_view text) const;
  size_t Count(LogLevel level) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  LogSink previous_;
};

}  // namespace engine
