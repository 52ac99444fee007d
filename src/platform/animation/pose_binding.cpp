#include "platform/animation/pose_binding.h"

#include "platform/base/log.h"
#include "platform/scene/field_context.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace tl {
namespace {

Component* findComponent(const GameObject& object, std::string_view typeName) {
    for (const auto& component : object.components()) {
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
            continue;
        }
        Target target{&curve, object, nullptr, nullptr};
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

void PoseBinding::apply(float time) {
    for (Target& target : targets_) {
        GameObject* object = target.object.get();
        if (!object)
            continue;
        const Vec3 value = target.curve->sample(time);
        switch (target.curve->property) {
            case PoseProperty::position:
                object->transform().setLocalPosition(value);
                break;
            case PoseProperty::rotation:
                object->transform().setLocalEulerAngles(value);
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
    if (!component || !target.field)
        return;
    // Fields are set through the same path as content, so any float field can be animated.
    FieldReader reader(component->world(), clip_->file);
    const ContentValue written(value);
    try {
        target.field->read(component->type().owner(*component), ContentNode(written, clip_->file),
                           reader);
    } catch (const ContentError& e) {
        Log::warning("clip \"" + clip_->name + "\" cannot drive " + target.curve->componentType +
                     "." + target.curve->field + ": " + e.what());
        target.field = nullptr;
    }
}

}  // namespace tl
