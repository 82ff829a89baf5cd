#pragma once
// The headless backend that notes every file read through it. It may also serve folders that
// are not on disk, as a package's assets are not: a path under a virtual root is read from the
// real folder that root stands for, so a read that goes around the backend finds nothing.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/headless/headless_backend.h"

namespace pw::test {

class RecordingBackend : public HeadlessBackend {
 public:
  struct Root {
    std::string virtualRoot;  // as the engine's options name it, e.g. "package:content"
    std::string realFolder;
  };
  explicit RecordingBackend(std::vector<Root> roots = {}) : roots_(std::move(roots)) {}

  std::optional<std::string> ReadFile(const std::string& path) override {
    reads.push_back(path);
    for (const Root& r : roots_)
      if (path.starts_with(r.virtualRoot + "/"))
        return HeadlessBackend::ReadFile(r.realFolder + path.substr(r.virtualRoot.size()));
    return HeadlessBackend::ReadFile(path);
  }

  std::vector<std::string> reads;  // every path asked for, in order

 private:
  std::vector<Root> roots_;
};

}  // namespace pw::test
