/*
 * Checks what the logging front end writes for each level, message type and serialising form by
 * reading back the messages that a ScopedLogCapture collected. Each front-end test first takes a
 * ScopedConfig and sets printLog, because that switch decides whether a call writes at all. The
 * last test leaves the front end out and drives the engine's own minimum-level filter, a setting
 * that outlives the test and so is put back inside it.
 */
#include "sdk/core/voq_log.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/log/log.h"
#include "tests/sdk/core/scoped_config.h"

namespace VOQ {
namespace {

using engine::LogLevel;

// A message type that counts how often it is turned into text. The count is static because the log
// calls receive temporaries, which are gone by the time a test reads it.
struct Described {
  std::string ToString() const {
    ++conversions;
    return "described";
  }
  static inline int conversions = 0;
};

TEST(VOQLogTest, PrintLogOffWritesNothingAtAnyLevel) {
  ScopedConfig scoped;
  scoped.config().printLog = false;
  engine::ScopedLogCapture capture;
  // The plain-forms test converts a Described too, so the count starts from zero here whatever the
  // test order.
  Described::conversions = 0;

  VOQLog::Log(Described{});
  VOQLog::LogWarning("warning");
  VOQLog::LogError("error");
  VOQLog::LogSerialize("record", std::map<std::string, int>{{"a", 1}});
  VOQLog::LogErrorSerialize(std::map<std::string, int>{{"a", 1}});

  EXPECT_TRUE(capture.messages().empty());
  EXPECT_EQ(Described::conversions, 0) << "the message must not even be turned into text";
}

TEST(VOQLogTest, PlainFormsWriteTheTagAndTheMessageText) {
  ScopedConfig scoped;
  scoped.config().printLog = true;
  engine::ScopedLogCapture capture;
  const std::string tag(VOQLog::kTag);

  VOQLog::Log("started");
  VOQLog::LogWarning(42);
  VOQLog::LogError(Described{});
  // The nullptr literal has a type of its own, apart from a null C string, so both are tried; each
  // must give the bare tag.
  VOQLog::Log(nullptr);
  VOQLog::Log(static_cast<const char*>(nullptr));
  VOQLog::Log(true);

  const auto messages = capture.messages();
  ASSERT_EQ(messages.size(), 6u);
  EXPECT_EQ(messages[0], std::make_pair(LogLevel::Info, tag + "started"));
  EXPECT_EQ(messages[1], std::make_pair(LogLevel::Warning, tag + "42"));
  EXPECT_EQ(messages[2], std::make_pair(LogLevel::Error, tag + "described"));
  EXPECT_EQ(messages[3], std::make_pair(LogLevel::Info, tag));
  EXPECT_EQ(messages[4], std::make_pair(LogLevel::Info, tag));
  EXPECT_EQ(messages[5], std::make_pair(LogLevel::Info, tag + "True"));
}

TEST(VOQLogTest, SerialisingFormsWriteJsonWithoutTheTagAtTheirLevels) {
  ScopedConfig scoped;
  scoped.config().printLog = true;
  engine::ScopedLogCapture capture;
  const std::map<std::string, int> record{{"a", 1}};

  VOQLog::LogSerialize(record);
  VOQLog::LogSerialize("event: ", record);
  VOQLog::LogWarningSerialize(record);
  VOQLog::LogWarningSerialize("warn: ", record);
  VOQLog::LogErrorSerialize(record);
  VOQLog::LogErrorSerialize("err: ", record);

  const auto messages = capture.messages();
  ASSERT_EQ(messages.size(), 6u);
  EXPECT_EQ(messages[0], std::make_pair(LogLevel::Info, std::string(R"({"a":1})")));
  EXPECT_EQ(messages[1], std::make_pair(LogLevel::Info, std::string(R"(event: {"a":1})")));
  EXPECT_EQ(messages[2], std::make_pair(LogLevel::Warning, std::string(R"({"a":1})")));
  // The two-argument warning and error forms write at info level.
  EXPECT_EQ(messages[3], std::make_pair(LogLevel::Info, std::string(R"(warn: {"a":1})")));
  EXPECT_EQ(messages[4], std::make_pair(LogLevel::Error, std::string(R"({"a":1})")));
  EXPECT_EQ(messages[5], std::make_pair(LogLevel::Info, std::string(R"(err: {"a":1})")));
}

TEST(VOQLogTest, UnwritableJsonFailsTheCall) {
  ScopedConfig scoped;
  scoped.config().printLog = true;
  engine::ScopedLogCapture capture;
  // These two bytes are not valid UTF-8, on which nlohmann's dump throws by default; the log call
  // has to let that exception through.
  EXPECT_THROW(VOQLog::LogSerialize(std::string("\xff\xfe")), nlohmann::json::type_error);
}

TEST(EngineLogFilterTest, ErrorsOnlyDropsInfoAndWarnings) {
  engine::ScopedLogCapture capture;
  const LogLevel previous = engine::MinimumLogLevel();
  engine::SetMinimumLogLevel(LogLevel::Error);
  engine::LogInfo("info");
  engine::LogWarning("warning");
  engine::LogError("error");
  // Restored before the last message, so that "after" arriving at info level shows the filter is
  // lifted again.
  engine::SetMinimumLogLevel(previous);
  engine::LogInfo("after");

  const auto messages = capture.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].second, "error");
  EXPECT_EQ(messages[1].second, "after");
}

}  // namespace
}  // namespace VOQ
