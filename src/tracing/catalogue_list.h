#pragma once
// A catalogue's entries from its list under content/tracing: a "kind" line (number, capital,
// small or word), then one entry a line as TITLE PICTURE CLIP, in tracing order.
#include <string>
#include <vector>

#include "tracing/shapes_manager.h"

namespace pw::game {

// At most 1,000 entries of titles up to 64 letters. A bad entry adds an error naming the
// file, the line, the entry and the field to `errors` and is left out, the others kept; an
// entry whose picture or clip cannot be loaded is kept without it, with its error.
std::vector<ShapesManager::Shape> ParseCatalogueList(const std::string& text, const std::string& file,
                                                     std::vector<std::string>& errors);
// The list content/tracing/FILE, read through the engine; its errors are content errors
// (Debug::LogContentError).
std::vector<ShapesManager::Shape> ReadCatalogueList(const std::string& file);

}  // namespace pw::game
