/*
 * Moves UI bodies under gravity, force and drag, and stops them at the boxes of their siblings. A
 * step first makes sure that the arrangement (containers_, above_ and placed_, which index into
 * each other and into colliders_) still holds, then measures the placed boxes and hands them over
 * one container at a time. Moves are written straight to the objects' transforms, so a box stepped
 * later meets the earlier ones where they ended up. Enabling or disabling a collider only edits
 * the list and its version; the next step does the rest.
 */
#include "platform/ui/ui_physics_2d.h"

#include <algorithm>
#include <tuple>

#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_body_2d.h"
#include "platform/ui/ui_rect.h"

namespace tl {
namespace {

// Resting boxes touch; only a real overlap pushes apart.
constexpr float kSlop = 1e-3f;

// Read from the transform at each call, since boxes move during the step. Local positions can be
// compared because the boxes of one container share a parent.
Vec2 centreOf(const UiBox& box) {
    const Vec3 p = box.collider->gameObject().transform().localPosition();
    return Vec2{p.x, p.y} + box.centreFromPosition;
}

void moveBy(const UiBox& box, Vec2 delta) {
    Transform& t = box.collider->gameObject().transform();
    const Vec3 p = t.localPosition();
    t.setLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
}

// Depth is the sum of the half sizes less the distance between centres: halves of 50 and 50 with
// centres 90 apart give 10. A gap gives a negative depth, and both axes must overlap.
bool overlap(const UiBox& a, const UiBox& b, Vec2& depth) {
    const Vec2 ca = centreOf(a), cb = centreOf(b);
    depth = {a.half.x + b.half.x - std::fabs(ca.x - cb.x),
             a.half.y + b.half.y - std::fabs(ca.y - cb.y)};
    return depth.x > kSlop && depth.y > kSlop;
}

// Moves `box` along one axis and stops it at the first box it runs into.
void moveAxis(const UiBox& box, std::span<const UiBox> others, int axis, float distance) {
    if (distance == 0)
        return;
    moveBy(box, axis == 0 ? Vec2{distance, 0} : Vec2{0, distance});
    for (const UiBox& other : others) {
        // Compared by collider and not by address: with one canvas inside another, the same
        // collider is in the span twice and must not collide with itself.
        if (other.collider == box.collider)
            continue;
        Vec2 depth;
        if (!overlap(box, other, depth))
            continue;
        // Pushes back against the travel by the overlap: falling by 5 into a box by 3 gives +3,
        // which leaves the two touching. The loop goes on from the corrected position.
        const float back = (axis == 0 ? depth.x : depth.y) * (distance > 0 ? -1.0f : 1.0f);
        moveBy(box, axis == 0 ? Vec2{back, 0} : Vec2{0, back});
        Vec2 v = box.body->velocity();
        (axis == 0 ? v.x : v.y) = 0;
        // Only the blocked axis loses its speed, so a box that lands keeps sliding sideways.
        box.body->setVelocity(v);
    }
}

void stepContainer(std::span<UiBox> boxes, float seconds) {
    // Lowest first, so a stack settles from the bottom up in one step.
    std::sort(boxes.begin(), boxes.end(), [](const UiBox& a, const UiBox& b) {
        return centreOf(a).y - a.half.y < centreOf(b).y - b.half.y;
    });
    for (const UiBox& box : boxes) {
        UiBody2D* body = box.body;
        if (!body)
            continue;
        // A mass of zero or less counts as 1, which keeps the division below valid.
        const float mass = body->mass > 0 ? body->mass : 1;
        const Vec2 force = body->takeForce();
        Vec2 v = body->velocity();
        // Gravity is added as an acceleration, outside the division by mass, so heavy and light
        // boxes fall alike.
        v = v + Vec2{force.x / mass, force.y / mass + kUiGravity * body->gravityScale} * seconds;
        // Dividing instead of subtracting keeps the factor between 0 and 1, so strong drag cannot
        // turn the motion round: drag 2 over 0.5 s halves the speed.
        v = v * (1 / (1 + std::max(0.0f, body->linearDrag) * seconds));
        // Stored before the moves, because moveAxis reads the body's velocity back and clears the
        // blocked part of it.
        body->setVelocity(v);
        moveAxis(box, boxes, 1, v.y * seconds);
        moveAxis(box, boxes, 0, body->velocity().x * seconds);
    }
}

// Every enabled collider of the subtree.
void FindEnabledColliders(const GameObject& object, std::vector<UiBoxCollider2D*>& found) {
    if (!object.activeInHierarchy())
        return;
    for (const auto& component : object.components()) {
        auto* collider = componentCast<UiBoxCollider2D>(*component);
        if (collider && collider->isActiveAndEnabled())
            found.emplace_back(collider);
    }
    for (int i = 0; i < object.childCount(); ++i)
        FindEnabledColliders(object.child(i), found);
}

}  // namespace

UiBodies::Known::Known(UiBoxCollider2D* enabled) : collider(enabled) {}

void UiBodies::colliderEnabled(UiBoxCollider2D& collider) {
    // Until the first step has looked for them, the colliders are found there.
    if (!found_)
        return;
    for (const Known& known : colliders_) {
        // A collider already listed leaves the version alone, so the arrangement is kept.
        if (known.collider.get() == &collider)
            return;
    }
    colliders_.emplace_back(&collider);
    ++collidersVersion_;
}

void UiBodies::colliderDisabled(const UiBoxCollider2D& collider) {
    // Entries whose collider no longer exists go out along with the disabled one.
    std::erase_if(colliders_, [&](const Known& known) {
        return !known.collider || known.collider.get() == &collider;
    });
    // Erasing shifts the indices that placed_ holds into colliders_; the new version makes the
    // next step arrange again before it uses them.
    ++collidersVersion_;
}

UiBox UiBodies::boxOf(Known& known) {
    UiBoxCollider2D& collider = *known.collider;
    const GameObject& object = collider.gameObject();
    // The component lookups are repeated only when the object's stamp has changed; otherwise the
    // kept pointers serve.
    if (known.componentsStamp != object.componentsStamp()) {
        known.componentsStamp = object.componentsStamp();
        known.rect = object.getComponent<UiRect>();
        known.body = object.getComponent<UiBody2D>();
        const auto& list = object.components();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == &collider)
                known.place = i;
        }
    }
    const UiRect* rect = known.rect;
    Vec2 size = collider.size;
    Vec2 centre = collider.offset;
    if (rect) {
        const Vec2 rectSize = rect->laidOut() ? rect->size() : rect->sizeDelta;
        // One missing dimension is enough for the rectangle to replace both.
        if (size.x <= 0 || size.y <= 0)
            size = rectSize;
        // From the pivot (the object's position) to the rectangle's centre.
        centre =
            centre + Vec2{(0.5f - rect->pivot.x) * rectSize.x, (0.5f - rect->pivot.y) * rectSize.y};
    }
    UiBody2D* body = known.body;
    // A kinematic or switched-off body makes the box fixed: it still blocks others but is not
    // moved by the step.
    if (body && (body->kinematic || !body->isActiveAndEnabled()))
        body = nullptr;
    return {&collider, body, centre, size * 0.5f};
}

size_t UiBodies::containerIndex(const GameObject& container) {
    for (size_t i = 0; i < containers_.size(); ++i) {
        if (containers_[i].object == &container)
            return i;
    }
    // The container itself and its ancestors go into above_ as one unbroken run, which holds and
    // stillArranged read by start and count.
    const size_t first = above_.size();
    for (const GameObject* above = &container; above; above = above->parent())
        above_.push_back(above);
    containers_.push_back({&container, first, above_.size() - first});
    return containers_.size() - 1;
}

bool UiBodies::holds(size_t container, size_t canvas) const {
    const Container& c = containers_[container];
    const auto first = above_.begin() + static_cast<std::ptrdiff_t>(c.firstAbove);
    return std::find(first, first + static_cast<std::ptrdiff_t>(c.aboveCount), roots_[canvas]) !=
           first + static_cast<std::ptrdiff_t>(c.aboveCount);
}

void UiBodies::arrange() {
    containers_.clear();
    above_.clear();
    placed_.clear();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Known& known = colliders_[i];
        const UiBoxCollider2D* collider = known.collider.get();
        known.active = collider && collider->isActiveAndEnabled();
        known.container = kNone;
        if (!known.active)
            continue;
        const GameObject& object = collider->gameObject();
        // A collider on an object without a parent has no siblings to meet, so it stays at kNone
        // and is never placed.
        if (!object.parent())
            continue;
        known.container = containerIndex(*object.parent());
        known.sibling = object.siblingIndex();
        // Called for what it refreshes in `known`: the place on the object is used as a sort key
        // below. The box itself is dropped.
        boxOf(known);
        // A canvas's walk meets the collider when the canvas is the container or above it, or
        // is the collider's own object.
        for (size_t canvas = 0; canvas < roots_.size(); ++canvas) {
            if (roots_[canvas] == &object || holds(known.container, canvas))
                placed_.push_back({known.container, canvas, known.sibling, known.place, i});
        }
    }
    // Container comes first in the key, so each container's boxes form one run that step can cut
    // out.
    std::sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.container, a.canvas, a.sibling, a.component) <
               std::tie(b.container, b.canvas, b.sibling, b.component);
    });
    arrangedVersion_ = collidersVersion_;
    arrangedRoots_ = roots_;
}

bool UiBodies::stillArranged() const {
    if (arrangedVersion_ != collidersVersion_ || roots_ != arrangedRoots_)
        return false;
    // Only live objects are followed (a collider, its parent, theirs); what was kept is only
    // compared with them.
    for (const Known& known : colliders_) {
        const UiBoxCollider2D* collider = known.collider.get();
        // A collider that is gone counts as inactive, as it does in arrange.
        if ((collider && collider->isActiveAndEnabled()) != known.active)
            return false;
        if (!known.active)
            continue;
        const GameObject& object = collider->gameObject();
        const GameObject* parent = object.parent();
        if (known.container == kNone) {
            if (parent)
                return false;
            continue;
        }
        const Container& container = containers_[known.container];
        // The order matters: once the parent equals the container it is known not to be null, and
        // the sibling index is checked against the count before child() uses it.
        if (parent != container.object || known.componentsStamp != object.componentsStamp() ||
            known.sibling >= parent->childCount() || &parent->child(known.sibling) != &object)
            return false;
        const GameObject* above = parent;
        // If the chain is now shorter, the null `above` differs from the kept entry and returns
        // before the loop asks it for a parent; a longer chain is caught after the loop.
        for (size_t i = 0; i < container.aboveCount; ++i, above = above->parent()) {
            if (above != above_[container.firstAbove + i])
                return false;
        }
        if (above)
            return false;
    }
    return true;
}

void UiBodies::step(const World& world, std::span<const Handle<GameObject>> canvasRoots,
                    float seconds) {
    if (!found_) {
        std::vector<UiBoxCollider2D*> found;
        for (const auto& root : world.roots())
            FindEnabledColliders(*root, found);
        // No check for duplicates is needed, since colliderEnabled adds nothing until found_ is
        // set.
        for (UiBoxCollider2D* collider : found)
            colliders_.emplace_back(collider);
        found_ = true;
        ++collidersVersion_;
    }
    roots_.clear();
    for (const Handle<GameObject>& root : canvasRoots)
        roots_.push_back(root.get());
    // The boxes a walk of each canvas would meet: only inside shown UI, each container with
    // the boxes of its direct children, in the walk's order (which the step's sort keeps
    // among equals). The order is found again only when something it rests on changed.
    if (!stillArranged())
        arrange();
    // All are measured before any moves.
    boxes_.clear();
    // boxes_ runs parallel to placed_, so the ranges found in one cut the other.
    for (const Placed& placed : placed_)
        boxes_.push_back(boxOf(colliders_[placed.known]));
    // Containers 0, 0, 0, 1, 1 give the ranges [0, 3) and [3, 5). Sorting inside a range leaves
    // placed_ as it was.
    for (size_t first = 0; first < placed_.size();) {
        size_t end = first;
        while (end < placed_.size() && placed_[end].container == placed_[first].container)
            ++end;
        stepContainer(std::span(boxes_).subspan(first, end - first), seconds);
        first = end;
    }
}

}  // namespace tl
