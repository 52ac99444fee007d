#include "platform/render/model_library.h"

#include <nlohmann/json.hpp>

#include "platform/scene/scene_builder.h"

namespace tl {

std::shared_ptr<const Model> ModelLibrary::model(const World& world, const std::string& path) {
    if (const auto found = models_.find(path); found != models_.end())
        return found->second;
    const nlohmann::json document = SceneBuilder::readFile(world, path);
    auto made =
        std::make_shared<const Model>(Model{path, MeshDescription::fromJson(document, path)});
    models_.emplace(path, made);
    return made;
}

}  // namespace tl
