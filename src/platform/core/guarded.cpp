/*
 * Turns the exception being handled into text and logs it after the place given by the caller.
 */
#include "platform/core/guarded.h"

#include <exception>

#include "platform/core/log.h"

namespace pw {

std::string CurrentErrorMessage() {
  try {
    // Rethrowing is how the handlers below learn the exception's type, so this must run inside a
    // catch block; with no exception being handled, `throw;` ends the program.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

void LogCallbackError(const std::string& where) { Debug::LogError(where + ": " + CurrentErrorMessage()); }

}  // namespace pw
