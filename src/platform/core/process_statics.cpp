/*
 * Collects reset callbacks and runs them in the order they were added.
 */
#include "platform/core/process_statics.h"

#include <vector>

namespace pw {

namespace {
// A function-local static, so it exists by the first Add even when that comes from another file's
// static initialiser.
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> all;
  return all;
}
}  // namespace

void ProcessStatics::Add(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void ProcessStatics::ResetAll() {
  for (const auto& reset : resets()) reset();
}

}  // namespace pw
