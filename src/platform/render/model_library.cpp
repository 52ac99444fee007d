/*
 * Reads a model file on the first request for its path and returns the same shared object
 * afterwards.
 */
#include "platform/render/model_library.h"

#include "platform/content/content_file.h"
#include "platform/scene/world.h"

namespace tl {

std::shared_ptr<const Model> ModelLibrary::model(const World& world, const std::string& path) {
    if (const auto found = models_.find(path); found != models_.end())
        return found->second;
    // Reading comes before the insert, so a throwing read leaves no entry.
    auto made = std::make_shared<const Model>(
        Model{path, MeshDescription::read(readContentFile(world.contentDirectory(), path))});
    models_.emplace(path, made);
    return made;
}

}  // namespace tl
