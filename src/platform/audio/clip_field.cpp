/*
 * Fills a component's clip field from content: null empties it, and a name is looked up in the
 * sound library of the reader's world.
 */
#include "platform/audio/clip_field.h"

#include <string>

#include "platform/audio/audio_system.h"
#include "platform/scene/world.h"

namespace tl {

void FieldTraits<std::shared_ptr<const AudioClip>>::read(const ContentNode& value,
                                                         std::shared_ptr<const AudioClip>& target,
                                                         FieldReader& reader) {
    if (value.isNull()) {
        target.reset();
        return;
    }
    const std::string name = value.name();
    const AudioSystem* audio = reader.world().system<AudioSystem>();
    // The system is dereferenced just below, so this relies on fail not returning.
    if (!audio)
        value.fail("expected a world with an audio system for sounds");
    target = audio->sounds().find(name);
    if (!target)
        value.expected("the name of a sound");
}

}  // namespace tl
