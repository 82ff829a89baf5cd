#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pw {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

// The process-wide debug log. Every entry is kept, in order, for the whole run (a game
// session logs little), so indexes into Entries() stay valid until Clear(). Logging is
// safe from any thread; read Entries() from the main thread while no other thread logs.
class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);

  // When on, every entry is also written to stderr as one line; warnings are prefixed
  // "warning: " and errors "error: ". Off by default.
  static void SetVerbose(bool on);

  // The captured entries that tests and scripted play read.
  static const std::vector<LogEntry>& Entries();
  static void Clear();
};

}  // namespace pw
