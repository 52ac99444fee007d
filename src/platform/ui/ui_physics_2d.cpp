#include "platform/ui/ui_physics_2d.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/scene/object.h"
#include "platform/ui/ui_body_2d.h"
#include "platform/ui/ui_rect.h"

namespace tl {
namespace {

// Resting boxes touch; only a real overlap pushes apart.
constexpr float kSlop = 1e-3f;

struct Box {
    UiBoxCollider2D* collider;
    UiBody2D* body;  // nullptr: fixed
    Vec2 centreFromPosition;
    Vec2 half;

    Vec2 centre() const {
        const Vec3 p = collider->transform().localPosition();
        return Vec2{p.x, p.y} + centreFromPosition;
    }
    void moveBy(Vec2 delta) const {
        Transform& t = collider->transform();
        const Vec3 p = t.localPosition();
        t.setLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
    }
};

bool overlap(const Box& a, const Box& b, Vec2& depth) {
    const Vec2 ca = a.centre(), cb = b.centre();
    depth = {a.half.x + b.half.x - std::fabs(ca.x - cb.x),
             a.half.y + b.half.y - std::fabs(ca.y - cb.y)};
    return depth.x > kSlop && depth.y > kSlop;
}

Box boxOf(UiBoxCollider2D& collider) {
    const UiRect* rect = collider.gameObject().getComponent<UiRect>();
    Vec2 size = collider.size;
    Vec2 centre = collider.offset;
    if (rect) {
        const Vec2 rectSize = rect->laidOut() ? rect->size() : rect->sizeDelta;
        if (size.x <= 0 || size.y <= 0)
            size = rectSize;
        // From the pivot (the object's position) to the rectangle's centre.
        centre =
            centre + Vec2{(0.5f - rect->pivot.x) * rectSize.x, (0.5f - rect->pivot.y) * rectSize.y};
    }
    UiBody2D* body = collider.gameObject().getComponent<UiBody2D>();
    if (body && (body->kinematic || !body->isActiveAndEnabled()))
        body = nullptr;
    return {&collider, body, centre, size * 0.5f};
}

// Moves `box` along one axis and stops it at the first box it runs into.
void moveAxis(const Box& box, std::vector<Box>& others, int axis, float distance) {
    if (distance == 0)
        return;
    box.moveBy(axis == 0 ? Vec2{distance, 0} : Vec2{0, distance});
    for (const Box& other : others) {
        if (other.collider == box.collider)
            continue;
        Vec2 depth;
        if (!overlap(box, other, depth))
            continue;
        const float back = (axis == 0 ? depth.x : depth.y) * (distance > 0 ? -1.0f : 1.0f);
        box.moveBy(axis == 0 ? Vec2{back, 0} : Vec2{0, back});
        Vec2 v = box.body->velocity();
        (axis == 0 ? v.x : v.y) = 0;
        box.body->setVelocity(v);
    }
}

void stepContainer(std::vector<Box>& boxes, float seconds) {
    // Lowest first, so a stack settles from the bottom up in one step.
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
        return a.centre().y - a.half.y < b.centre().y - b.half.y;
    });
    for (const Box& box : boxes) {
        UiBody2D* body = box.body;
        if (!body)
            continue;
        const float mass = body->mass > 0 ? body->mass : 1;
        const Vec2 force = body->takeForce();
        Vec2 v = body->velocity();
        v = v + Vec2{force.x / mass, force.y / mass + kUiGravity * body->gravityScale} * seconds;
        v = v * (1 / (1 + std::max(0.0f, body->linearDrag) * seconds));
        body->setVelocity(v);
        moveAxis(box, boxes, 1, v.y * seconds);
        moveAxis(box, boxes, 0, body->velocity().x * seconds);
    }
}

void collect(GameObject& object, std::map<GameObject*, std::vector<Box>>& containers) {
    if (!object.activeInHierarchy())
        return;
    for (const auto& component : object.components()) {
        auto* collider = componentCast<UiBoxCollider2D>(*component);
        if (collider && collider->isActiveAndEnabled() && object.parent())
            containers[object.parent()].push_back(boxOf(*collider));
    }
    for (int i = 0; i < object.childCount(); ++i)
        collect(object.child(i), containers);
}

}  // namespace

void stepUiBodies(std::span<const Handle<GameObject>> canvasRoots, float seconds) {
    std::map<GameObject*, std::vector<Box>> containers;
    for (const Handle<GameObject>& root : canvasRoots) {
        if (GameObject* canvas = root.get())
            collect(*canvas, containers);
    }
    for (auto& [parent, boxes] : containers)
        stepContainer(boxes, seconds);
}

}  // namespace tl
