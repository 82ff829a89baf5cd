#pragma once
// The one way the engine runs a script's callback: an error it raises is logged as
// "WHERE: MESSAGE" and the engine goes on with the next call.
#include <string>
#include <utility>

namespace pw {

// The message of the exception being handled ("unknown error" when it is no std::exception).
std::string CurrentErrorMessage();
void LogCallbackError(const std::string& where);

// Runs `callback`; when it throws, logs the error at `where()`. `where` runs only then, after
// the callback, so it can tell whether the callback destroyed its own object.
template <class Callback, class Where>
void Guarded(Callback&& callback, Where&& where) {
  try {
    std::forward<Callback>(callback)();
  } catch (...) {
    LogCallbackError(where());
  }
}

}  // namespace pw
