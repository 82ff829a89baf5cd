#pragma once
// The scenes of the build by index and by name, read from content/build.json.
#include <string>
#include <string_view>
#include <vector>

namespace pw {

struct BuildEntry {
  int index = -1;
  std::string name;
  std::string file;  // relative to the content folder
};

class BuildList {
 public:
  // Parses the text of a build list; throws std::runtime_error naming the file.
  static BuildList Read(std::string_view text, const std::string& file);
  const BuildEntry* ByIndex(int index) const;
  const BuildEntry* ByName(const std::string& name) const;
  const std::string& firstScene() const { return first_; }
  const std::vector<BuildEntry>& entries() const { return entries_; }

 private:
  std::vector<BuildEntry> entries_;
  std::string first_;
};

}  // namespace pw
