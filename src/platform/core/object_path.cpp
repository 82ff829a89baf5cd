/*
 * Cuts the first name off a slash-separated path: "/Canvas/Settings/Close" gives "Canvas" and
 * "Settings/Close".
 */
#include "platform/core/object_path.h"

namespace pw {

// Both views point into the caller's characters, which must outlive the returned step.
PathStep FirstStep(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) return {path, {}};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace pw
