#pragma once
// How long the process has run, counted from its start as the kernel records it, so that a
// launch figure includes what happens before main: loading and linking the libraries.
#include <chrono>
#include <optional>

namespace pw {

// Milliseconds since the process started, or nothing where the system does not say (not
// Linux, no /proc). The kernel keeps the start in clock ticks (10 ms on Linux): the figure
// errs long by up to one tick, never short.
std::optional<long long> MillisecondsSinceProcessStart();

}  // namespace pw
