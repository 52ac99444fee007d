/*
 * Looks a file up by path and reads it only on a miss, so that later requests share one object.
 * The path is the key as written, so two spellings of one file are read separately.
 */
#include "platform/animation/animation_library.h"

#include "platform/content/content_file.h"
#include "platform/scene/world.h"

namespace tl {

std::shared_ptr<const ClipSet> AnimationLibrary::clipSet(World& world, const std::string& path) {
    if (const auto it = clipSets_.find(path); it != clipSets_.end())
        return it->second;
    auto set = ClipSet::read(readContentFile(world.contentDirectory(), path));
    // Stored only after a successful read; a read that throws leaves no entry.
    clipSets_.emplace(path, set);
    return set;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(World& world,
                                                                       const std::string& path) {
    if (const auto it = controllers_.find(path); it != controllers_.end())
        return it->second;
    auto controller =
        AnimatorController::read(readContentFile(world.contentDirectory(), path), world, *this);
    controllers_.emplace(path, controller);
    return controller;
}

}  // namespace tl
