#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/body.h"
#include "platform/scene/object.h"

namespace tl {

namespace {

bool isDynamic(const Body& body) {
    return !body.isKinematic();
}

// Hooks reach the live, active and enabled components of a live object.
template <class Deliver>
void deliverToObject(GameObject& object, Deliver&& deliver) {
    if (object.destroyed() || !object.activeInHierarchy())
        return;
    // Index loop: a hook may add components.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        if (component.isActiveAndEnabled())
            deliver(component);
    }
}

// The object of the collider, and the body's object when the collider sits below it.
template <class Deliver>
void deliverToSide(Collider& collider, Deliver&& deliver) {
    GameObject& own = collider.gameObject();
    deliverToObject(own, deliver);
    if (const Body* body = collider.body(); body && &body->gameObject() != &own)
        deliverToObject(body->gameObject(), deliver);
}

}  // namespace

// ---- membership ------------------------------------------------------------------------------

namespace {
template <class Members>
auto* findMember(Members& members, const Collider& collider) {
    const auto it = std::find_if(members.begin(), members.end(),
                                 [&](const auto& m) { return m.collider == &collider; });
    return it == members.end() ? nullptr : &*it;
}
}  // namespace

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.physics_)
        return;
    colliders_.push_back({{},
                          collider.isTrigger(),
                          &collider.gameObject(),
                          &collider,
                          &collider.transform(),
                          kNoShape,
                          nullptr,
                          0,
                          std::nullopt});
    shapesCurrentAt_ = kNoShape;
    collider.physics_ = this;
    bind(colliders_.back(), bodyFor(collider));
}

void PhysicsWorld::removeCollider(Collider& collider) {
    if (collider.physics_ != this)
        return;
    std::erase_if(colliders_, [&](const Member& m) { return m.collider == &collider; });
    shapesCurrentAt_ = kNoShape;  // the ray targets no longer line up with the colliders
    collider.physics_ = nullptr;
    endContactsOf(collider);
    collider.body_ = nullptr;
}

void PhysicsWorld::forgetShape(const Collider& collider) {
    if (Member* member = memberOf(collider))
        member->shapeVersion = kNoShape;
    shapesCurrentAt_ = kNoShape;
}

PhysicsWorld::Member* PhysicsWorld::memberOf(const Collider& collider) {
    return findMember(colliders_, collider);
}

const PhysicsWorld::Member* PhysicsWorld::memberOf(const Collider& collider) const {
    return findMember(colliders_, collider);
}

void PhysicsWorld::bind(Member& member, Body* body) {
    member.body = body;
    member.collider->body_ = body;
    // Moving with a body (or no longer) starts the collider's history afresh.
    member.lastStepBounds.reset();
}

const WorldShape& PhysicsWorld::shapeOf(const Member& member) {
    const std::uint64_t version = member.placement->version();
    if (version != member.shapeVersion) {
        member.collider->computeWorldShape(*member.placement, member.shape);
        member.shapeVersion = version;
    }
    return member.shape;
}

void PhysicsWorld::refreshShapes() const {
    const std::uint64_t latest = Transform::latestVersion();
    if (latest == shapesCurrentAt_)
        return;
    rayTargets_.clear();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const WorldShape& shape = shapeOf(colliders_[i]);
        if (!colliders_[i].trigger)
            rayTargets_.push_back({shape.bounds, static_cast<std::uint32_t>(i)});
    }
    shapesCurrentAt_ = latest;
}

void PhysicsWorld::addBody(Body& body) {
    if (body.physics_)
        return;
    bodies_.push_back(&body);
    body.physics_ = this;
    rebindBodies();
}

void PhysicsWorld::removeBody(Body& body) {
    if (body.physics_ != this)
        return;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &body));
    body.physics_ = nullptr;
    rebindBodies();
}

Body* PhysicsWorld::bodyFor(const Collider& collider) const {
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent()) {
        for (Body* body : bodies_) {
            if (&body->gameObject() == o)
                return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::rebindBodies() {
    // Index loop: ending a contact runs hooks that may add or remove colliders.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& collider = *colliders_[i].collider;
        Body* body = bodyFor(collider);
        if (body == colliders_[i].body)
            continue;
        endContactsOf(collider);
        // The hooks may have unregistered it, or moved it in the list.
        if (Member* member = memberOf(collider))
            bind(*member, body);
    }
}

void PhysicsWorld::endContactsOf(const Collider& collider) {
    const auto involves = [&](const auto& pair) {
        return pair.own == &collider || pair.other == &collider;
    };
    std::erase_if(triggers_, involves);
    for (;;) {
        const auto it = std::find_if(contacts_.begin(), contacts_.end(), involves);
        if (it == contacts_.end())
            break;
        const ContactPair pair = *it;
        contacts_.erase(it);
        if (pair.phase != Phase::starting)
            deliverContact(pair, false);
    }
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(World& world) {
    sortColliders();
    integrateBodies(world.time().fixedDeltaTime);
    findContacts();
    pushOutOfSolids();
    placeContactPoints();
    findTriggerOverlaps();
    rememberBounds();
    deliverEvents();
}

void PhysicsWorld::sortColliders() {
    // Colliders without a body stand still for the whole step (only bodies move, and no hook runs
    // before the events): their shapes and layers are taken once here.
    step_.bodyColliders.clear();
    for (Member& member : colliders_) {
        if (member.body) {
            step_.bodyColliders.push_back(member.collider);
        } else {
            shapeOf(member);
            member.layer = Collider::layerOf(*member.object);
        }
    }
}

void PhysicsWorld::integrateBodies(float dt) {
    for (Body* body : bodies_) {
        Transform& placement = body->transform();
        const Vec3 position = placement.position();
        body->motion_.previousPosition = position;
        if (!isDynamic(*body) || body->motion_.sleeping)
            continue;
        Vec3& velocity = body->motion_.velocity;
        if (body->useGravity())
            velocity += gravity_ * dt;
        velocity.z = 0;
        if (velocity.x != 0 || velocity.y != 0)
            placement.setPosition(
                {position.x + velocity.x * dt, position.y + velocity.y * dt, position.z});
    }
}

void PhysicsWorld::pushOutOfSolids() {
    // Each contact pushes along the axis its pair met on, so a fast landing stays a landing even
    // where the boxes overlap less along another axis. Forward (z) is never resolved by physics: a
    // pair that met along z (a block sliding under a resting runner) takes the shallowest way out,
    // and none when that is z too (a frontal hit).
    for (const ContactPair& pair : contacts_) {
        Body& body = *pair.own->body_;
        if (pair.phase == Phase::ending || body.motion_.sleeping)
            continue;
        const Aabb a = pair.own->worldBounds();
        const Aabb b = pair.other->worldBounds();
        if (separation(a, b) >= 0)
            continue;
        AxisDirection way{pair.axis(), pair.normal[pair.axis()]};
        if (way.axis == 2)
            way = shallowestExit(a, b);
        const float depth = exitDepth(a, b, way);
        if (way.axis == 2 || depth <= 0)
            continue;
        Vec3 shift;
        shift[way.axis] = depth * way.direction;
        body.transform().setPosition(body.transform().position() + shift);
        Vec3& velocity = body.motion_.velocity;
        if (velocity[way.axis] * way.direction < 0)
            velocity[way.axis] = 0;
    }
}

PhysicsWorld::ContactPair* PhysicsWorld::findContact(const Collider& own, const Collider& other) {
    for (ContactPair& pair : contacts_) {
        if (pair.own == &own && pair.other == &other)
            return &pair;
    }
    return nullptr;
}

PhysicsWorld::TriggerPair* PhysicsWorld::findTrigger(const Collider& own, const Collider& other) {
    for (TriggerPair& pair : triggers_) {
        if (pair.own == &own && pair.other == &other)
            return &pair;
    }
    return nullptr;
}

Vec3 PhysicsWorld::meetingNormal(const Collider& own, const Collider& other) const {
    const Aabb a = own.worldBounds();
    const Aabb b = other.worldBounds();
    const Vec3 depths = -axisGaps(a, b);
    // The axis the boxes met on: of those they were apart on at the last step, the one whose
    // gap closed last within this step.
    int axis = -1;
    float direction = 0;
    const Member* ownMember = memberOf(own);
    const Member* otherMember = memberOf(other);
    if (ownMember && otherMember && ownMember->lastStepBounds && otherMember->lastStepBounds) {
        const Aabb& lastA = *ownMember->lastStepBounds;
        const Aabb& lastB = *otherMember->lastStepBounds;
        const Vec3 lastGaps = axisGaps(lastA, lastB);
        float latest = -1;
        for (int i = 0; i < 3; ++i) {
            if (lastGaps[i] <= 0)
                continue;
            const float closedAt = lastGaps[i] / (lastGaps[i] + std::max(depths[i], 0.0f));
            if (closedAt > latest) {
                latest = closedAt;
                axis = i;
                direction = lastA.min[i] >= lastB.max[i] ? 1.0f : -1.0f;
            }
        }
    }
    if (axis < 0) {
        // Already overlapping at the last step (or new): the shallowest way out.
        const AxisDirection way = shallowestExit(a, b);
        axis = way.axis;
        direction = way.direction;
    }
    Vec3 normal;
    normal[axis] = direction;
    return normal;
}

void PhysicsWorld::placeContactPoints() {
    // After push-out: the centre of the overlap, on the other box's face the pair met on.
    for (ContactPair& pair : contacts_) {
        if (pair.phase != Phase::starting)
            continue;
        const Aabb b = pair.other->worldBounds();
        const int axis = pair.axis();
        pair.point = intersection(pair.own->worldBounds(), b).centre();
        pair.point[axis] = pair.normal[axis] > 0 ? b.max[axis] : b.min[axis];
    }
}

void PhysicsWorld::findContacts() {
    for (ContactPair& pair : contacts_)
        pair.seen = false;
    for (Collider* own : step_.bodyColliders) {
        if (own->isTrigger() || !isDynamic(*own->body_))
            continue;
        const Aabb ownBounds = own->worldBounds();
        const int ownLayer = own->layer();
        for (const Member& free : colliders_) {
            if (free.body || free.trigger || !layers_.collide(ownLayer, free.layer))
                continue;
            // A known pair stays in contact up to the skin; a new one must touch.
            const float apart = separation(ownBounds, free.shape.bounds);
            if (apart > contactSkin_)
                continue;
            Collider& other = *free.collider;
            if (ContactPair* known = findContact(*own, other)) {
                known->seen = true;
            } else if (apart <= 0) {
                contacts_.push_back(
                    {own, &other, {}, meetingNormal(*own, other), Phase::starting, true});
            }
        }
    }
    std::erase_if(contacts_, [](const ContactPair& pair) {
        return !pair.seen && pair.phase == Phase::starting;
    });
    for (ContactPair& pair : contacts_) {
        if (!pair.seen)
            pair.phase = Phase::ending;
    }
}

void PhysicsWorld::findTriggerOverlaps() {
    for (TriggerPair& pair : triggers_)
        pair.seen = false;
    for (Collider* own : step_.bodyColliders) {
        const WorldShape ownShape = own->worldShape();
        const int ownLayer = own->layer();
        for (const Member& free : colliders_) {
            if (free.body || (!own->isTrigger() && !free.trigger) ||
                !layers_.collide(ownLayer, free.layer))
                continue;
            if (separation(ownShape, free.shape) > 0)
                continue;
            if (TriggerPair* known = findTrigger(*own, *free.collider)) {
                known->seen = true;
            } else {
                triggers_.push_back({own, free.collider, true, true});
            }
        }
    }
    // A pair that came apart may enter again later; leaving is not an event.
    std::erase_if(triggers_, [](const TriggerPair& pair) { return !pair.seen; });
}

void PhysicsWorld::rememberBounds() {
    // A collider without a body keeps the bounds the step worked with.
    for (Member& member : colliders_)
        member.lastStepBounds = member.body ? shapeOf(member).bounds : member.shape.bounds;
    // Every shape is brought up to date here, so the queries right after the step need not
    // check them again unless the events' hooks move something.
    refreshShapes();
}

void PhysicsWorld::deliverEvents() {
    // One event at a time, looked up afresh: a hook may switch colliders off, which ends or drops
    // their pairs on the spot. Each pair is copied out before its hooks run.
    for (;;) {
        const auto it = std::find_if(contacts_.begin(), contacts_.end(),
                                     [](const ContactPair& p) { return p.phase == Phase::ending; });
        if (it == contacts_.end())
            break;
        const ContactPair pair = *it;
        contacts_.erase(it);
        deliverContact(pair, false);
    }
    for (;;) {
        const auto it = std::find_if(contacts_.begin(), contacts_.end(), [](const ContactPair& p) {
            return p.phase == Phase::starting;
        });
        if (it == contacts_.end())
            break;
        it->phase = Phase::touching;
        const ContactPair pair = *it;
        deliverContactSide(*pair.own, *pair.other, pair.point, pair.normal, true);
        // The other side hears of the start only if the first side's hooks kept the contact.
        if (findContact(*pair.own, *pair.other))
            deliverContactSide(*pair.other, *pair.own, pair.point, -pair.normal, true);
    }
    for (;;) {
        const auto it = std::find_if(triggers_.begin(), triggers_.end(),
                                     [](const TriggerPair& p) { return p.pending; });
        if (it == triggers_.end())
            break;
        it->pending = false;
        Collider& own = *it->own;
        Collider& other = *it->other;
        deliverToSide(own, [&](Component& c) { LifecycleDispatch::triggerEnter(c, other); });
        if (findTrigger(own, other))
            deliverToSide(other, [&](Component& c) { LifecycleDispatch::triggerEnter(c, own); });
    }
}

// ---- delivery ----------------------------------------------------------------------------------

void PhysicsWorld::deliverContact(const ContactPair& pair, bool start) {
    deliverContactSide(*pair.own, *pair.other, pair.point, pair.normal, start);
    deliverContactSide(*pair.other, *pair.own, pair.point, -pair.normal, start);
}

void PhysicsWorld::deliverContactSide(Collider& receiver, Collider& other, Vec3 point, Vec3 normal,
                                      bool start) {
    const Contact contact{receiver, other, point, normal};
    deliverToSide(receiver, [&](Component& component) {
        if (start) {
            LifecycleDispatch::contactStart(component, contact);
        } else {
            LifecycleDispatch::contactEnd(component, contact);
        }
    });
}

}  // namespace tl
