/*
 * Builds the boxes and the runner that physics tests place in a world, and records the physics
 * events their objects receive. Objects get their layer and transform, then a collider and a log;
 * the tests then advance the world and read the logs.
 */
#include "support/physics_scene.h"

namespace tl::test {

int PhysicsEventLog::count(PhysicsEvent::Kind kind) const {
    int n = 0;
    for (const PhysicsEvent& e : events)
        n += e.kind == kind ? 1 : 0;
    return n;
}

namespace {
// The local point is worked out when the event arrives, because the object may have moved by the
// time a test reads it.
PhysicsEvent eventOf(PhysicsEvent::Kind kind, const Contact& contact) {
    return {kind, contact.otherObject().name(), contact.point, contact.normal,
            contact.collider.transform().inverseTransformPoint(contact.point)};
}
}  // namespace

void PhysicsEventLog::onContactStart(const Contact& contact) {
    events.push_back(eventOf(PhysicsEvent::Kind::contactStart, contact));
}

void PhysicsEventLog::onContactEnd(const Contact& contact) {
    events.push_back(eventOf(PhysicsEvent::Kind::contactEnd, contact));
}

void PhysicsEventLog::onTriggerEnter(Collider& other) {
    events.push_back({PhysicsEvent::Kind::triggerEnter, other.gameObject().name(), {}, {}, {}});
}

// The world owns the system and is declared before this reference, so it exists when the reference
// is bound.
PhysicsScene::PhysicsScene() : physics(world.addSystem<PhysicsWorld>()) {}

GameObject& PhysicsScene::box(const std::string& name, Vec3 centre, Vec3 size,
                              const std::string& layer, bool trigger) {
    GameObject& object = world.createObject(name);
    object.setLayer(*world.layers().add(layer));
    object.transform().setPosition(centre);
    object.transform().setLocalScale(size);
    object.addComponent<BoxCollider>().setTrigger(trigger);
    object.addComponent<PhysicsEventLog>();
    return object;
}

GameObject& PhysicsScene::runner(Vec3 feet) {
    GameObject& root = world.createObject("Runner");
    const int hero = *world.layers().add("MCG-Hero");
    root.setLayer(hero);
    root.transform().setPosition(feet);
    root.addComponent<PhysicsEventLog>();
    root.addComponent<Body>();
    GameObject& collider = world.createObject("Collider", &root);
    collider.setLayer(hero);
    collider.transform().setLocalPosition({0, 1, 0});
    collider.transform().setLocalScale({1, 2, 1});
    collider.addComponent<BoxCollider>();
    // body(), runnerLog() and feet() dereference this, so runner() must be called before them.
    runnerObject_ = &root;
    return root;
}

// The object must carry a log itself: the runner's root does, its collider child does not.
PhysicsEventLog& PhysicsScene::log(const GameObject& object) const {
    return *object.getComponent<PhysicsEventLog>();
}

void PhysicsScene::steps(int count) {
    // At 0.02 seconds a step, 50 steps make one second.
    for (int i = 0; i < count; ++i)
        world.step(0.02f);
}

}  // namespace tl::test
