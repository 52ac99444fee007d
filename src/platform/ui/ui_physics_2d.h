#pragma once
// The UI's 2D bodies (see ui_body_2d.h) of one world: the box colliders that are switched on,
// kept as each is enabled and disabled, and the fixed step of the bodies among them under the
// shown canvases, container by container.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/handle.h"

namespace tl {

class GameObject;
class World;
class UiRoleTable;
class UiBoxCollider2D;
class UiBody2D;
class UiRect;

// One collider's box while a step moves the bodies.
struct UiBox {
    UiBoxCollider2D* collider;
    UiBody2D* body;  // nullptr: fixed
    Vec2 centreFromPosition;
    Vec2 half;
};

class UiBodies {
  public:
    void colliderEnabled(UiBoxCollider2D& collider);
    void colliderDisabled(const UiBoxCollider2D& collider);

    // One step of `seconds` for the colliders under `canvasRoots`. The first step also finds
    // the colliders switched on before the world had this list.
    void step(const World& world, std::span<const Handle<GameObject>> canvasRoots,
              UiRoleTable& roles, float seconds);

  private:
    // A collider in a container, in the order a walk of the canvases meets it: by canvas, by
    // its object's place among the container's children, by its place on the object.
    struct Placed {
        size_t container;  // by first appearance, so the order holds no addresses
        size_t canvas;
        int sibling;
        size_t component;
        UiBox box;
    };

    // The container's number in this step (a new one is looked up among the canvases).
    size_t containerIndex(const GameObject& container);
    // Whether the canvas is the container or above it.
    bool holds(size_t container, size_t canvas) const;

    // An enabled collider, and what its step reads of its object, found again when the
    // object's component list changes.
    struct Known {
        explicit Known(UiBoxCollider2D* enabled);
        Handle<UiBoxCollider2D> collider;
        std::uint64_t componentsStamp = 0;
        size_t place = 0;  // on its object
        const UiRect* rect = nullptr;
        UiBody2D* body = nullptr;
    };
    // The collider's box (its object's first rectangle and body as getComponent finds them).
    static UiBox boxOf(Known& known, UiRoleTable& roles);

    std::vector<Known> colliders_;
    bool found_ = false;
    // Kept between steps so that a step allocates nothing.
    std::vector<const GameObject*> roots_;
    std::vector<const GameObject*> containers_;
    std::vector<std::pair<size_t, size_t>> canvasesAbove_;  // container, canvas
    std::vector<Placed> placed_;
    std::vector<UiBox> boxes_;
};

}  // namespace tl
