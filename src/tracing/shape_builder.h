#pragma once
// Makes the shape templates of the catalogues from the glyph strokes: one traceable shape per
// number or letter, a word of letter shapes, each laid out as the tracing scene expects (hint
// hand, marker, outline colliders, one stroke object per stroke with its ink, start collider
// and point markers, and an animator that walks the hint hand along each stroke).
#include <string>

namespace pw {
class GameObject;
}

namespace pw::game {

enum class ShapeKind { Number, Capital, Small, Word };

// The template for a title ("57", "B", "b", "cat") at catalogue position `index` (which the
// tracing scene's sizing depends on), made once per engine and kept in its asset caches,
// outside every scene, with the hint controller it points to. Throws ContentError when a
// glyph is missing.
GameObject* ShapeTemplate(ShapeKind kind, const std::string& title, int index);

}  // namespace pw::game
