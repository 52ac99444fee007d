#pragma once
// The box the shown models of an object tree cover, from each MeshRenderer's model parts at its
// object's world placement: the preview frames its camera with it, and the content tests check
// with it that feet meet the ground.

#include "platform/base/math.h"

namespace tl {

class GameObject;

struct Bounds {
    Vec3 low{1e9f, 1e9f, 1e9f};
    Vec3 high{-1e9f, -1e9f, -1e9f};

    bool empty() const { return low.x > high.x; }
    void add(Vec3 p);
    Vec3 centre() const { return (low + high) * 0.5f; }
    float radius() const { return (high - low).length() * 0.5f; }
};

// Adds the corners of every part's box (round shapes by their radius and height) of the active
// objects from `object` down.
void measure(const GameObject& object, Bounds& bounds);

}  // namespace tl
