/*
 * Forwards a component's requests to its object and world, and keeps the component's own record of
 * delayed calls. Operations are looked up by name in the component's type, both when called at
 * once and when scheduled, so an unknown name is caught before it is queued. The world is reached
 * through object_, which must be set before any of that can work.
 */
#include "platform/scene/component.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace tl {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

World& Component::world() const {
    return object_->world();
}

// The flag changes before the world is told, so enabledChanged finds the new value in place.
// Setting the same value again, or changing a destroyed component, does nothing.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed())
        return;
    enabled_ = enabled;
    world().enabledChanged(*this);
}

void Component::onPhysicsStep() {
    world().leaveOutOfPass(*this, PassHook::physicsStep);
}

void Component::onFrame() {
    world().leaveOutOfPass(*this, PassHook::frame);
}

void Component::onLateFrame() {
    world().leaveOutOfPass(*this, PassHook::lateFrame);
}

// destroyed() is tested before object_ is followed.
bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed() && object_->activeInHierarchy();
}

bool Component::call(std::string_view operation, std::string_view argument) {
    const Operation* op = type_ ? type_->operation(operation) : nullptr;
    if (!op)
        return false;
    (*op)(*this, argument);
    return true;
}

namespace {

// Negative and not-a-number times count as none: a NaN due time would sit at the front of the
// world's call queue, never come due and hold back every call behind it.
float atLeastZero(float seconds) {
    return seconds > 0 ? seconds : 0.0f;
}

}  // namespace

void Component::invoke(std::string_view operation, float delay) {
    schedule(operation, delay, -1);
}

// A negative interval marks a one-time call, so it is raised to 0 here: -2 becomes 0 and the call
// still counts as repeating.
void Component::invokeRepeating(std::string_view operation, float delay, float interval) {
    schedule(operation, delay, atLeastZero(interval));
}

void Component::schedule(std::string_view operation, float delay, float interval) {
    if (destroyed())
        return;
    if (!type_ || !type_->operation(operation)) {
        Log::codeError("delayed call of \"" + std::string(operation) + "\" on " + object_->path() +
                       ": its type registers no operation of that name");
        return;
    }
    World& w = world();
    // At world time 10 a delay of 0.5 gives a due time of 10.5, and a delay of -3 gives 10.
    PendingCall call{std::string(operation), w.time().time + atLeastZero(delay), interval,
                     w.nextSequence()};
    w.scheduleCall(*this, call.due, call.sequence);
    pendingCalls_.push_back(std::move(call));
}

// Drops every record of this name from the component's own list; the world's queue is not touched
// here.
void Component::cancelInvoke(std::string_view operation) {
    std::erase_if(pendingCalls_, [&](const PendingCall& c) { return c.operation == operation; });
}

void Component::cancelInvoke() {
    pendingCalls_.clear();
}

bool Component::isInvoking(std::string_view operation) const {
    return std::any_of(pendingCalls_.begin(), pendingCalls_.end(),
                       [&](const PendingCall& c) { return c.operation == operation; });
}

std::uint64_t Component::startRoutine(Routine routine) {
    if (!isActiveAndEnabled())
        return 0;
    return world().startRoutine(*this, std::move(routine));
}

// Id 0 stands for no running routine, so the result of startRoutine can be passed on without a
// test.
void Component::stopRoutine(std::uint64_t id) {
    if (id != 0)
        world().stopRoutines(*this, id);
}

void Component::stopAllRoutines() {
    world().stopRoutines(*this);
}

}  // namespace tl
