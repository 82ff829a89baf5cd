#pragma once
// A catalogue's entries from its list under content/tracing: a "kind" line (number, capital,
// small or word), then one entry a line as TITLE PICTURE CLIP, in tracing order.
#include <string>
#include <vector>

#include "tracing/shapes_manager.h"

namespace pw::game {

// Throws ContentError naming the file, the line and the field.
std::vector<ShapesManager::Shape> ParseCatalogueList(const std::string& text, const std::string& file);
// The list content/tracing/FILE, read through the engine.
std::vector<ShapesManager::Shape> ReadCatalogueList(const std::string& file);

}  // namespace pw::game
