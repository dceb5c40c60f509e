#pragma once
#include <algorithm>
#include <vector>

// The order draws go out in. Opaque shapes go nearest first: the depth test then turns away the
// pixels of what they hide before those are shaded, and on a software renderer the pixels shaded
// are most of a frame's cost. See-through ones go farthest first, so each blends over what lies
// behind it.
namespace DrawOrder {

// Sorts by depth(item), nearest first; items at the same depth keep their order, so the same
// scene is drawn the same way every frame.
template <class T, class Depth>
void NearestFirst(std::vector<T>& items, Depth depth) {
    std::stable_sort(items.begin(), items.end(),
                     [&](const T& a, const T& b) { return depth(a) < depth(b); });
}

template <class T, class Depth>
void FarthestFirst(std::vector<T>& items, Depth depth) {
    std::stable_sort(items.begin(), items.end(),
                     [&](const T& a, const T& b) { return depth(a) > depth(b); });
}

}  // namespace DrawOrder
