#include "platform/animation/animation_fields.h"

#include <string>

#include "platform/animation/animation_system.h"
#include "platform/scene/world.h"

namespace tl {
namespace {

// The animation library of the reader's world; null (an empty field) gives none.
AnimationLibrary* libraryFor(const ContentNode& value, FieldReader& reader) {
    if (value.isNull())
        return nullptr;
    if (!value.isText() || value.text().empty())
        value.expected("the content path of an animation file");
    AnimationSystem* system = reader.world().system<AnimationSystem>();
    if (!system)
        value.fail("expected a world with an animation system for animation files");
    return &system->library();
}

// Once the scene's objects are built: each event's operation is offered on the object.
void checkEvents(const ContentNode& value, FieldReader& reader,
                 std::vector<const AnimationEvent*> events) {
    GameObject* object = reader.object();
    if (!object)
        return;
    reader.afterReferences(
        value, [object, &reader, events = std::move(events)](const ContentNode&) {
            for (const AnimationEvent* event : events) {
                if (!object->offersOperation(event->operation)) {
                    throw ContentError(event->file, event->field,
                                       "expected an operation that a component of " +
                                           reader.pathOf(*object) + " offers, not \"" +
                                           event->operation + "\"");
                }
            }
        });
}

}  // namespace

void FieldTraits<std::shared_ptr<const ClipSet>>::read(const ContentNode& value,
                                                       std::shared_ptr<const ClipSet>& target,
                                                       FieldReader& reader) {
    AnimationLibrary* library = libraryFor(value, reader);
    target = library ? library->clipSet(reader.world(), value.text()) : nullptr;
    if (!target)
        return;
    std::vector<const AnimationEvent*> events;
    for (const AnimationClip& clip : target->clips()) {
        for (const AnimationEvent& event : clip.events)
            events.push_back(&event);
    }
    checkEvents(value, reader, std::move(events));
}

void FieldTraits<std::shared_ptr<const AnimatorController>>::read(
    const ContentNode& value, std::shared_ptr<const AnimatorController>& target,
    FieldReader& reader) {
    AnimationLibrary* library = libraryFor(value, reader);
    target = library ? library->controller(reader.world(), value.text()) : nullptr;
    if (!target)
        return;
    std::vector<const AnimationEvent*> events;
    for (const AnimatorState& state : target->states()) {
        for (const AnimationEvent& event : state.events)
            events.push_back(&event);
    }
    checkEvents(value, reader, std::move(events));
}

}  // namespace tl
