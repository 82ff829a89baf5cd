#include "tracing/catalogue_list.h"

#include <map>
#include <sstream>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/graphics/sprite.h"
#include "tracing/shape_builder.h"

namespace pw::game {

std::vector<ShapesManager::Shape> ParseCatalogueList(const std::string& text, const std::string& file) {
  static const std::map<std::string, ShapeKind> kinds = {
      {"number", ShapeKind::Number}, {"capital", ShapeKind::Capital}, {"small", ShapeKind::Small}, {"word", ShapeKind::Word}};
  std::vector<ShapesManager::Shape> entries;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  const ShapeKind* kind = nullptr;
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream in(line);
    std::string title, picture, clip, extra;
    if (!(in >> title) || title[0] == '#') continue;
    auto fail = [&](const std::string& field, const std::string& why) {
      throw ContentError(file + ":" + std::to_string(number) + ": entry \"" + title + "\", " + field + ": " + why);
    };
    if (title == "kind") {
      std::string name;
      in >> name;
      auto it = kinds.find(name);
      if (it == kinds.end()) fail("kind", "\"" + name + "\" is not number, capital, small or word");
      kind = &it->second;
      continue;
    }
    if (!kind) fail("kind", "the list must begin with a kind line");
    if (!(in >> picture >> clip)) fail("line", "expected TITLE PICTURE CLIP");
    if (in >> extra) fail("line", "unexpected \"" + extra + "\"");
    ShapesManager::Shape entry;
    try {
      entry.gamePrefab = ShapeTemplate(*kind, title, static_cast<int>(entries.size()));
    } catch (const ContentError& e) {
      fail("glyphs", e.what());
    }
    try {
      entry.picture = Sprite::LoadAsset(picture);
    } catch (const std::exception& e) {
      fail("picture", e.what());
    }
    try {
      entry.clip = AudioClip::LoadAsset(clip);
    } catch (const std::exception& e) {
      fail("clip", e.what());
    }
    entries.push_back(entry);
  }
  return entries;
}

std::vector<ShapesManager::Shape> ReadCatalogueList(const std::string& file) {
  const std::string path = "tracing/" + file;
  return ParseCatalogueList(Engine::Get().ReadContent(path), path);
}

}  // namespace pw::game
