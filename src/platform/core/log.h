#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace pw {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

// The process-wide debug log: a ring of the recent entries, in order. When it holds
// kCapacity entries the older half is dropped, so a long run keeps bounded memory.
// Logging is safe from any thread; read Entries() from the main thread while no other
// thread logs.
class Debug {
 public:
  static constexpr std::size_t kCapacity = 4096;

  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  // An error the person running the game must see: logged as an error and always written
  // to stderr, verbose or not.
  static void LogAlert(std::string_view text);
  // An error in the game's content ("FILE:LINE: ..."): an alert the first time its text is
  // logged in the process, an error in the log after that, so a list read again is not
  // said again.
  static void LogContentError(std::string_view text);
  // A line between two world points over this frame's picture (debug_lines.h).
  static void DrawLine(Vec3 start, Vec3 end, Color color);

  // When on, every entry is also written to stderr as one line; warnings are prefixed
  // "warning: " and errors "error: ". Off by default.
  static void SetVerbose(bool on);

  // The kept entries that tests and scripted play read.
  static const std::vector<LogEntry>& Entries();
  // How many entries were dropped from the front since the last Clear(): the entry
  // logged n-th since then is Entries()[n - Dropped()] while it is kept.
  static std::size_t Dropped();
  static void Clear();
};

}  // namespace pw
