/*
 * Parses the build list into entries kept in file order, then finds them by linear search, giving
 * null when nothing matches.
 */
#include "platform/scene/build_list.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace pw {

// content/build.json:
//   {"first": "Logo", "scenes": [{"index": 0, "name": "Main", "file": "scenes/Main.json"}, ...]}
BuildList BuildList::Read(std::string_view text, const std::string& file) {
  BuildList list;
  try {
    const nlohmann::json doc = nlohmann::json::parse(text);
    list.first_ = doc.value("first", std::string());
    for (const auto& s : doc.at("scenes")) {
      BuildEntry e;
      // A scene without an index gets -1, which ByIndex refuses to match, so ByName is the way to
      // look it up.
      e.index = s.value("index", -1);
      e.name = s.at("name").get<std::string>();
      e.file = s.at("file").get<std::string>();
      list.entries_.push_back(std::move(e));
    }
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(file + ": " + e.what());
  }
  return list;
}

const BuildEntry* BuildList::ByIndex(int index) const {
  for (auto& e : entries_)
    if (e.index == index && index >= 0) return &e;
  return nullptr;
}

// The match is exact, and of two scenes with one name the earlier in the file wins.
const BuildEntry* BuildList::ByName(const std::string& name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace pw
