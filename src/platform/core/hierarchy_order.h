#pragma once
// The order in which a walk of the loaded scenes meets components: the active scene's roots
// before the persistent scene's, an object before its children, earlier siblings first, and
// on one object its components in the order they were added.
namespace pw {

class Component;

// Whether `a` comes before `b`. Both are on objects of the loaded scenes.
bool ComesFirstInHierarchy(const Component& a, const Component& b);

}  // namespace pw
