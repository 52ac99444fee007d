/*
 * Fills component fields that name an animation file, and checks that the object can take the
 * file's events. Both read functions go through readAnimationFile, which differs only in the
 * AnimationLibrary method it is given. The file is loaded at once, but the check is handed to
 * afterLoad, because the components that offer the operations may not be built yet when the field
 * is read.
 */
#include "platform/animation/animation_fields.h"

#include <string>

#include "platform/animation/animation_system.h"
#include "platform/scene/world.h"

namespace tl {
namespace {

// Every event a file's clips or states send.
template <class Part>
std::vector<const AnimationEvent*> eventsOf(const std::vector<Part>& parts) {
    // The pointers lead into the parts' own event lists, so they hold only while the clip set or
    // controller lives.
    std::vector<const AnimationEvent*> events;
    for (const Part& part : parts) {
        for (const AnimationEvent& event : part.events)
            events.push_back(&event);
    }
    return events;
}
std::vector<const AnimationEvent*> eventsOf(const ClipSet& clips) {
    return eventsOf(clips.clips());
}
// A state's list already includes copies of its clip's events, so those are checked too; events of
// clips that no state uses are not.
std::vector<const AnimationEvent*> eventsOf(const AnimatorController& controller) {
    return eventsOf(controller.states());
}

// Reads the file the field names through the world's animation library (null leaves the field
// empty). Once the scene's objects are built, each event's operation must be offered on the
// field's object, which is where the events call it.
template <class File>
void readAnimationFile(const ContentNode& value, std::shared_ptr<const File>& target,
                       FieldReader& reader,
                       std::shared_ptr<const File> (AnimationLibrary::*load)(World&,
                                                                             const std::string&)) {
    // Cleared first, so a null value also removes a file the field held before.
    target.reset();
    if (value.isNull())
        return;
    if (!value.isText() || value.text().empty())
        value.expected("the content path of an animation file");
    AnimationSystem* system = reader.world().system<AnimationSystem>();
    if (!system)
        value.fail("expected a world with an animation system for animation files");
    target = (system->library().*load)(reader.world(), value.text());
    // Without an object there is nothing to check the operations against, so the file is loaded
    // and left unchecked.
    GameObject* object = reader.object();
    if (!object)
        return;
    // The lambda keeps bare event pointers. They stay valid until it runs because the library
    // holds its own shared pointer to the file, even if the field changes.
    reader.afterLoad(
        value, [object, events = eventsOf(*target)](const ContentNode&, const FieldReader& loaded) {
            for (const AnimationEvent* event : events) {
                if (!object->offersOperation(event->operation)) {
                    throw ContentError(event->file, event->field,
                                       "expected an operation that a component of " +
                                           loaded.pathOf(*object) + " offers, not \"" +
                                           event->operation + "\"");
                }
            }
        });
}

}  // namespace

void FieldTraits<std::shared_ptr<const ClipSet>>::read(const ContentNode& value,
                                                       std::shared_ptr<const ClipSet>& target,
                                                       FieldReader& reader) {
    readAnimationFile(value, target, reader, &AnimationLibrary::clipSet);
}

void FieldTraits<std::shared_ptr<const AnimatorController>>::read(
    const ContentNode& value, std::shared_ptr<const AnimatorController>& target,
    FieldReader& reader) {
    readAnimationFile(value, target, reader, &AnimationLibrary::controller);
}

}  // namespace tl
