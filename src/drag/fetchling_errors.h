#pragma once
// The drag engine's errors: a misuse it cannot go on with, and a setting outside its enum.
// The engine logs an error raised in a callback and goes on with the next event.
#include <stdexcept>
#include <string>

namespace Marrowfield::Fetchling {

class InvalidOperationError : public std::logic_error {
 public:
  explicit InvalidOperationError(const std::string& what) : std::logic_error(what) {}
};

class NotSupportedError : public std::logic_error {
 public:
  explicit NotSupportedError(const std::string& what) : std::logic_error(what) {}
};

// "Fetchling: <what>" as an invalid-operation error.
[[noreturn]] inline void Fail(const std::string& what) { throw InvalidOperationError("Fetchling: " + what); }

// A not-supported error for an enum value that has no member.
template <class E>
[[noreturn]] void Unsupported(const char* enumName, E value) {
  throw NotSupportedError("Fetchling: " + std::string(enumName) + " " + std::to_string(static_cast<int>(value)) +
                          " is not supported");
}

}  // namespace Marrowfield::Fetchling
