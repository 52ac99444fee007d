#pragma once
// The UI's 2D bodies (see ui_body_2d.h) of one world: the box colliders that are switched on,
// kept as each is enabled and disabled, and the fixed step of the bodies among them under the
// shown canvases, container by container.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/handle.h"

namespace tl {

class GameObject;
class World;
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
    void step(const World& world, std::span<const Handle<GameObject>> canvasRoots, float seconds);

  private:
    static constexpr size_t kNone = ~size_t{0};

    // An enabled collider, what the step reads of its object (found again when the object's
    // component list changes), and where the last arrangement found it.
    struct Known {
        explicit Known(UiBoxCollider2D* enabled);
        Handle<UiBoxCollider2D> collider;
        std::uint64_t componentsStamp = 0;
        size_t place = 0;  // on its object
        const UiRect* rect = nullptr;
        UiBody2D* body = nullptr;
        bool active = false;
        size_t container = kNone;
        int sibling = 0;
    };
    // A collider's parent and the objects above it, when arranged.
    struct Container {
        const GameObject* object;
        size_t firstAbove, aboveCount;  // in above_
    };
    // A collider in a container, in the order a walk of the canvases meets it: by canvas, by
    // its object's place among the container's children, by its place on the object.
    struct Placed {
        size_t container;  // by first appearance, so the order holds no addresses
        size_t canvas;
        int sibling;
        size_t component;
        size_t known;  // in colliders_
    };

    // Finds every collider's container and the order of the boxes.
    void arrange();
    // Whether the last arrangement still holds: the same colliders and canvases, each collider
    // under the same parent at the same place, and each container under the same objects.
    bool stillArranged() const;
    size_t containerIndex(const GameObject& container);
    // Whether the canvas is the container or above it.
    bool holds(size_t container, size_t canvas) const;
    // The collider's box (its object's first rectangle and body as getComponent finds them).
    static UiBox boxOf(Known& known);

    std::vector<Known> colliders_;
    bool found_ = false;
    // Changes with every collider switched on or off.
    std::uint64_t collidersVersion_ = 1;
    std::uint64_t arrangedVersion_ = 0;
    std::vector<const GameObject*> roots_;
    std::vector<const GameObject*> arrangedRoots_;
    std::vector<Container> containers_;
    std::vector<const GameObject*> above_;
    std::vector<Placed> placed_;
    std::vector<UiBox> boxes_;
};

}  // namespace tl
