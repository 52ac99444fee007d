/*
 * Ties a clip's curves to the parts of one object and writes their values for a given time. The
 * constructor looks up parts, components and fields once, and leaves out with a warning a curve
 * whose part or component is not there. apply() then samples the remaining curves and sets
 * transforms directly and component fields through their content reader. The clip is held by
 * pointer and must outlive the binding.
 */
#include "platform/animation/pose_binding.h"

#include <bit>
#include <cstdint>

#include "platform/base/log.h"
#include "platform/scene/field_context.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace tl {
namespace {

// Bit for bit: -0 turns like 0 but gives a quaternion with a zero of the other sign.
bool sameBits(float a, float b) {
    // With == the two zeros would count as equal and the turn of the other one would be reused. A
    // NaN, which == never matches, does match itself here.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

Component* findComponent(const GameObject& object, std::string_view typeName) {
    for (const auto& component : object.components()) {
        // A component marked destroyed can still be in the list, so it is passed over; the first
        // live one of the type is taken.
        if (!component->destroyed() && component->type().name() == typeName)
            return component.get();
    }
    return nullptr;
}

}  // namespace

PoseBinding::PoseBinding(GameObject& root, const AnimationClip& clip) : clip_(&clip) {
    for (const PoseCurve& curve : clip.curves) {
        GameObject* object = root.findPath(curve.target);
        if (!object) {
            Log::warning("clip \"" + clip.name + "\" (" + clip.file + "): " + root.path() +
                         " has no part \"" + curve.target + "\"");
            // The clip still plays with its other curves.
            continue;
        }
        Target target{CurveSampler(curve), object, nullptr, nullptr, {}};
        if (curve.property == PoseProperty::field) {
            Component* component = findComponent(*object, curve.componentType);
            if (!component) {
                Log::warning("clip \"" + clip.name + "\" (" + clip.file + "): " + object->path() +
                             " has no " + curve.componentType);
                continue;
            }
            target.component = component;
            target.field = component->type().fields().find(curve.field);
        }
        targets_.push_back(std::move(target));
    }
}

// Keeps the turn of each axis from the last call and works out only those whose angle changed.
// Going from (30, 0, 0) to (28, 0, 0) makes a new pitch and reuses yaw and roll; the same angles
// again return the stored rotation without any multiplying. Until known_ is set, all three count
// as changed.
Quat PoseBinding::EulerTurns::rotation(Vec3 degrees) {
    const bool yaw = !known_ || !sameBits(degrees.y, degrees_.y);
    const bool pitch = !known_ || !sameBits(degrees.x, degrees_.x);
    const bool roll = !known_ || !sameBits(degrees.z, degrees_.z);
    if (!yaw && !pitch && !roll)
        return rotation_;
    // The turns and their order are those of Quat::euler, so the rotation is its to the bit.
    if (yaw)
        yaw_ = lanesOf(Quat::axisAngle({0, 1, 0}, degrees.y));
    if (pitch)
        pitch_ = lanesOf(Quat::axisAngle({1, 0, 0}, degrees.x));
    if (roll)
        roll_ = lanesOf(Quat::axisAngle({0, 0, 1}, degrees.z));
    rotation_ = quatOf(multiplyQuats(multiplyQuats(yaw_, pitch_), roll_));
    degrees_ = degrees;
    known_ = true;
    return rotation_;
}

void PoseBinding::apply(float time) {
    for (Target& target : targets_) {
        GameObject* object = target.object.get();
        // The part may have gone since the binding was made; the other targets are still written.
        if (!object)
            continue;
        const Vec3 value = target.curve.sample(time);
        switch (target.curve.curve().property) {
            case PoseProperty::position:
                object->transform().setLocalPosition(value);
                break;
            case PoseProperty::rotation:
                object->transform().setLocalRotation(target.turns.rotation(value));
                break;
            case PoseProperty::scale:
                object->transform().setLocalScale(value);
                break;
            case PoseProperty::field:
                applyField(target, value.x);
                break;
        }
    }
}

void PoseBinding::applyField(Target& target, float value) {
    Component* component = target.component.get();
    // The field is null when an earlier write failed, as below.
    if (!component || !target.field)
        return;
    // Fields are set through the same path as content, so any float field can be animated.
    FieldReader reader(component->world(), clip_->file);
    const ContentValue written(value);
    try {
        target.field->read(component->type().owner(*component), ContentNode(written, clip_->file),
                           reader);
    } catch (const ContentError& e) {
        Log::warning("clip \"" + clip_->name + "\" cannot drive " +
                     target.curve.curve().componentType + "." + target.curve.curve().field + ": " +
                     e.what());
        // Dropping the field makes the warning come once rather than on every frame, and leaves
        // the other curves running. The next play() builds a new binding, which tries the field
        // again.
        target.field = nullptr;
    }
}

}  // namespace tl
