/*
 * Filters messages by an atomic minimum level and passes the rest, one at a time under a global
 * mutex, to the installed sink or to stderr. Bulk messages try their own sink first.
 * ScopedLogCapture builds on this by swapping in a sink that stores messages and putting the
 * earlier one back at its end.
 */
#include "engine/log/log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// Guards both sinks and is held while a sink runs. It is not recursive, so a sink must not log or
// replace a sink itself.
std::mutex g_mutex;
LogSink g_sink;
LogSink g_bulkSink;
std::atomic<LogLevel> g_minimum{LogLevel::Info};

// Hands a message to the sink, or prints it on stderr without one. Called under g_mutex.
void Deliver(LogLevel level, std::string_view message) {
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  // The precision bounds the print because a string_view need not end in a null character.
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
               message.data());
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log(LogLevel level, std::string_view message) {
  // Checked before locking, so dropped messages cost no lock. A level equal to the minimum passes.
  if (level < g_minimum.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(g_mutex);
  Deliver(level, message);
}

void LogBulk(LogLevel level, std::string_view message) {
  if (level < g_minimum.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(g_mutex);
  if (g_bulkSink) return g_bulkSink(level, message);
  Deliver(level, message);
}

void SetMinimumLogLevel(LogLevel level) {
  g_minimum.store(level, std::memory_order_relaxed);
}

LogLevel MinimumLogLevel() {
  return g_minimum.load(std::memory_order_relaxed);
}

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(g_mutex);
  return std::exchange(g_sink, std::move(sink));
}

LogSink SetBulkLogSink(LogSink sink) {
  std::lock_guard lock(g_mutex);
  return std::exchange(g_bulkSink, std::move(sink));
}

struct ScopedLogCapture::State {
  mutable std::mutex mutex;
  std::vector<std::pair<LogLevel, std::string>> messages;
};

ScopedLogCapture::ScopedLogCapture() : state_(std::make_shared<State>()) {
  // The sink holds its own reference to the state, so the storage lives as long as any copy of the
  // sink. Bulk messages do not arrive here while a bulk sink is set.
  previous_ = SetLogSink([state = state_](LogLevel level, std::string_view message) {
    std::lock_guard lock(state->mutex);
    state->messages.emplace_back(level, std::string(message));
  });
}

ScopedLogCapture::~ScopedLogCapture() {
  // Restores whatever sink was found at construction, so nested captures must end in reverse
  // order.
  SetLogSink(std::move(previous_));
}

std::vector<std::pair<LogLevel, std::string>> ScopedLogCapture::messages() const {
  std::lock_guard lock(state_->mutex);
  return state_->messages;
}

bool ScopedLogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(state_->mutex);
  // Substring match; an empty `text` matches any message of the level.
  for (const auto& [l, m] : state_->messages)
    if (l == level && m.find(text) != std::string::npos) return true;
  return false;
}

size_t ScopedLogCapture::Count(LogLevel level) const {
  std::lock_guard lock(state_->mutex);
  size_t n = 0;
  for (const auto& [l, m] : state_->messages) n += l == level;
  return n;
}

}  // namespace engine
