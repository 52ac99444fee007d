#include "platform/audio/clip_field.h"

#include <string>

#include "platform/audio/audio_system.h"
#include "platform/scene/world.h"

namespace tl {

void FieldTraits<std::shared_ptr<const AudioClip>>::read(const nlohmann::json& value,
                                                         std::shared_ptr<const AudioClip>& target,
                                                         FieldReader& reader) {
    if (value.is_null()) {
        target.reset();
        return;
    }
    if (!value.is_string())
        reader.fail("expected the name of a sound");
    const AudioSystem* audio = reader.world().system<AudioSystem>();
    if (!audio)
        reader.fail("sounds need the world's audio system");
    const std::string name = value.get<std::string>();
    target = audio->sounds().find(name);
    if (!target)
        reader.fail("no sound named \"" + name + "\"");
}

}  // namespace tl
