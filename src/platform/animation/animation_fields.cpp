#include "platform/animation/animation_fields.h"

#include <string>

#include "platform/animation/animation_system.h"
#include "platform/scene/world.h"

namespace tl {
namespace {

// The content path in `value`, or "" for null; the library that loads it.
std::string readPath(const nlohmann::json& value, FieldReader& reader) {
    if (value.is_null())
        return {};
    if (!value.is_string() || value.get<std::string>().empty())
        reader.fail("expected the content path of an animation file");
    if (!reader.world().system<AnimationSystem>())
        reader.fail("animation files need the world's animation system");
    return value.get<std::string>();
}

}  // namespace

void FieldTraits<std::shared_ptr<const ClipSet>>::read(const nlohmann::json& value,
                                                       std::shared_ptr<const ClipSet>& target,
                                                       FieldReader& reader) {
    const std::string path = readPath(value, reader);
    target = path.empty() ? nullptr
                          : reader.world().system<AnimationSystem>()->library().clipSet(
                                reader.world(), path);
}

void FieldTraits<std::shared_ptr<const AnimatorController>>::read(
    const nlohmann::json& value, std::shared_ptr<const AnimatorController>& target,
    FieldReader& reader) {
    const std::string path = readPath(value, reader);
    target = path.empty() ? nullptr
                          : reader.world().system<AnimationSystem>()->library().controller(
                                reader.world(), path);
}

}  // namespace tl
