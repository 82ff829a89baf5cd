#pragma once
// The scenes of the build by index and by name, read from content/build.json.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pw {

struct BuildEntry {
  int index = -1;
  std::string name;
  std::filesystem::path file;  // relative to the content folder
};

class BuildList {
 public:
  static BuildList Load(const std::filesystem::path& contentDir);
  const BuildEntry* ByIndex(int index) const;
  const BuildEntry* ByName(const std::string& name) const;
  const std::string& firstScene() const { return first_; }
  const std::vector<BuildEntry>& entries() const { return entries_; }

 private:
  std::vector<BuildEntry> entries_;
  std::string first_;
};

}  // namespace pw
