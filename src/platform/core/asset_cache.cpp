/*
 * Empties the asset maps in one go, and defines constructor and destructor where the held types
 * are complete for unique_ptr.
 */
#include "platform/core/asset_cache.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/graphics/sprite.h"

namespace pw {

AssetCache::AssetCache() = default;
AssetCache::~AssetCache() = default;

void AssetCache::Clear() {
  templates.clear();
  controllers.clear();
  clips.reset();
  sprites.clear();
}

}  // namespace pw
