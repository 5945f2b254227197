#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace game {

// Thrown by the event bus when a listener or a trigger does not match an event's parameters.
class EventException : public std::runtime_error {
 public:
  explicit EventException(const std::string& message, std::exception_ptr inner = nullptr)
      : std::runtime_error(message), inner_(std::move(inner)) {}
  // The exception that caused this one, if any.
  const std::exception_ptr& inner() const { return inner_; }

 private:
  std::exception_ptr inner_;
};

}  // namespace game
