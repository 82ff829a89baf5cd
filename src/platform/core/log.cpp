/*
 * Every logging call ends in one function that, under a single mutex, stores the entry in a
 * bounded list and may echo it to stderr. Content errors first consult a set of texts already
 * seen, which decides whether the echo is forced.
 */
#include "platform/core/log.h"

#include <atomic>
#include <iostream>
#include <mutex>
#include <set>

#include "platform/core/recent.h"

namespace pw {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogEntry> entries;
  std::size_t dropped = 0;
  // Atomic because SetVerbose writes it without taking the mutex.
  std::atomic<bool> verbose{false};
  std::set<std::string, std::less<>> contentErrorsSaid;
};

// Never destroyed, so objects torn down at exit (such as an installed store) can still log.
LogState& State() {
  static auto* state = new LogState;
  return *state;
}

std::string_view PrefixOf(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

void Append(LogLevel level, std::string_view text, bool toStderr = false) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Normally adds 0. With 4096 entries held, 2048 go and the new one makes 2049, so the count of
  // dropped entries rises by 2048.
  state.dropped += PushRecent(state.entries, LogEntry{level, std::string(text)}, Debug::kCapacity);
  if (toStderr || state.verbose) std::cerr << PrefixOf(level) << text << '\n';
}

}  // namespace

void Debug::Log(std::string_view text) { Append(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Append(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Append(LogLevel::Error, text); }
void Debug::LogAlert(std::string_view text) { Append(LogLevel::Error, text, true); }

void Debug::LogContentError(std::string_view text) {
  bool first = false;
  {
    // This scope must end before Append, which locks the same non-recursive mutex and would
    // otherwise deadlock.
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    first = state.contentErrorsSaid.emplace(text).second;
  }
  Append(LogLevel::Error, text, first);
}

void Debug::SetVerbose(bool on) { State().verbose = on; }

const std::vector<LogEntry>& Debug::Entries() { return State().entries; }

std::size_t Debug::Dropped() { return State().dropped; }

// The set of content errors already said is kept, so a repeated one stays quiet on stderr even
// after a clear, unless verbose is on.
void Debug::Clear() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.entries.clear();
  state.dropped = 0;
}

}  // namespace pw
