#pragma once

#include <concepts>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace VOQ {

// The SDK's one logger. Everything is written through the engine's log, and only while both the
// logger's own switch and VOQConfig's printLog are on; otherwise a call does nothing at all (the
// message is not even turned into text). Safe from any thread.
class VOQLog {
 public:
  static constexpr std::string_view kTag = "[VOQ] ";

  // The logger's own switch; on from start, nothing in the SDK turns it off.
  static bool Enabled();

  template <typename T>
  static void Log(const T& message) {
    if (IsOn()) WriteInfo(std::string(kTag) + Text(message));
  }
  template <typename T>
  static void LogWarning(const T& message) {
    if (IsOn()) WriteWarning(std::string(kTag) + Text(message));
  }
  template <typename T>
  static void LogError(const T& message) {
    if (IsOn()) WriteError(std::string(kTag) + Text(message));
  }

  // JSON forms. A value the JSON writer cannot write (invalid UTF-8, say) throws its error.
  template <typename J>
  static void LogSerialize(const J& messageJson) {
    if (IsOn()) WriteInfo(Json(messageJson));
  }
  template <typename T, typename J>
  static void LogSerialize(const T& message, const J& messageJson) {
    if (IsOn()) WriteInfo(Text(message) + Json(messageJson));
  }
  template <typename J>
  static void LogWarningSerialize(const J& message) {
    if (IsOn()) WriteWarning(Json(message));
  }
  // The two-argument warning and error forms write at info level.
  template <typename T, typename J>
  static void LogWarningSerialize(const T& message, const J& messageJson) {
    if (IsOn()) WriteInfo(Text(message) + Json(messageJson));
  }
  template <typename J>
  static void LogErrorSerialize(const J& message) {
    if (IsOn()) WriteError(Json(message));
  }
  template <typename T, typename J>
  static void LogErrorSerialize(const T& message, const J& messageJson) {
    if (IsOn()) WriteInfo(Text(message) + Json(messageJson));
  }

  // A message's own text form: strings as they are, null pointers as "", booleans as
  // "True"/"False", anything else through its ToString() or operator<<.
  template <typename T>
  static std::string Text(const T& message) {
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
      return {};
    } else if constexpr (std::is_same_v<T, bool>) {
      return message ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
      const char* text = message;
      return text ? std::string(text) : std::string();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(message));
    } else if constexpr (requires { message.ToString(); }) {
      return message.ToString();
    } else {
      std::ostringstream out;
      out << message;
      return out.str();
    }
  }

 private:
  static bool IsOn();
  static void WriteInfo(const std::string& text);
  static void WriteWarning(const std::string& text);
  static void WriteError(const std::string& text);

  template <typename J>
  static std::string Json(const J& value) {
    return nlohmann::json(value).dump();
  }
};

}  // namespace VOQ
