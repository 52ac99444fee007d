#include "platform/animation/animation_library.h"

#include <nlohmann/json.hpp>

#include "platform/scene/field_context.h"
#include "platform/scene/scene_builder.h"

namespace tl {

std::shared_ptr<const ClipSet> AnimationLibrary::clipSet(World& world, const std::string& path) {
    if (const auto it = clipSets_.find(path); it != clipSets_.end())
        return it->second;
    const nlohmann::json document = SceneBuilder::readFile(world, path);
    FieldReader reader(world, path);
    auto set = ClipSet::read(document, reader);
    clipSets_.emplace(path, set);
    return set;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(World& world,
                                                                       const std::string& path) {
    if (const auto it = controllers_.find(path); it != controllers_.end())
        return it->second;
    const nlohmann::json document = SceneBuilder::readFile(world, path);
    FieldReader reader(world, path);
    auto controller = AnimatorController::read(document, reader, *this);
    controllers_.emplace(path, controller);
    return controller;
}

}  // namespace tl
