#include "platform/scene/build_list.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace pw {

// content/build.json:
//   {"first": "Logo", "scenes": [{"index": 0, "name": "Main", "file": "scenes/Main.json"}, ...]}
BuildList BuildList::Load(const std::filesystem::path& contentDir) {
  const auto file = contentDir / "build.json";
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
  BuildList list;
  list.first_ = doc.value("first", std::string());
  for (const auto& s : doc.at("scenes")) {
    BuildEntry e;
    e.index = s.value("index", -1);
    e.name = s.at("name").get<std::string>();
    e.file = s.at("file").get<std::string>();
    list.entries_.push_back(std::move(e));
  }
  return list;
}

const BuildEntry* BuildList::ByIndex(int index) const {
  for (auto& e : entries_)
    if (e.index == index && index >= 0) return &e;
  return nullptr;
}

const BuildEntry* BuildList::ByName(const std::string& name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace pw
