/*
 * Copies the streaming state of the first TerrainController found in the world into a JSON object.
 * Values come from the controller itself, from the speed factors in Modules, and from the
 * TerrainInformation looked up for each placed or pooled block. A world with no controller gives
 * an empty object, while a controller without a pool still gives empty scenes and templates
 * arrays.
 */
#include "app/terrain_dump.h"

#include <nlohmann/json.hpp>

#include "core/Modules.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace tl {
namespace {

const TerrainController* FindStream(const World& world) {
    for (const auto& root : world.roots()) {
        if (const auto* stream = root->getComponentInChildren<TerrainController>(true))
            return stream;
    }
    return nullptr;
}

}  // namespace

nlohmann::json dumpTerrain(const World& world) {
    nlohmann::json out = nlohmann::json::object();
    const TerrainController* stream = FindStream(world);
    if (!stream)
        return out;
    out["indexTypeTerrain"] = stream->indexScenesNow;
    out["runCodeTerrain"] = stream->runCodeTerrain;
    // Leaves out the controller's numEditSpeed, which Autopilot::TrackSpeed also multiplies in, so
    // this is not metres per second: factors of 2 and 1.5 are written as 3.
    out["speed"] = Modules::speedGame * Modules::speedAddMoreUse;
    nlohmann::json placed = nlohmann::json::array();
    for (const ObjectRef& block : stream->listShowTerrain) {
        // A block without TerrainInformation is skipped, so the placed array can be shorter than
        // listShowTerrain.
        if (const TerrainInformation* information = CreatePoolTerrains::InformationOf(block))
            placed.push_back(
                {{"code", information->codeTerrain}, {"z", block->transform().position().z}});
    }
    out["placed"] = placed;
    nlohmann::json scenes = nlohmann::json::array();
    nlohmann::json templates = nlohmann::json::array();
    if (const CreatePoolTerrains* pool = stream->poolTerrains.get()) {
        for (size_t i = 0; i < pool->listSceneTerrain.size(); ++i) {
            const int index = static_cast<int>(i);
            scenes.push_back({{"index", index},
                              {"kind", stream->IsBonusScene(index) ? "bonus" : "normal"},
                              {"codes", pool->listSceneTerrain[i].listTerrain}});
        }
        for (const ObjectRef& candidate : pool->listTypeTerrain) {
            if (const TerrainInformation* information =
                    CreatePoolTerrains::InformationOf(candidate))
                templates.push_back(information->codeTerrain);
        }
    }
    out["scenes"] = scenes;
    out["templates"] = templates;
    return out;
}

}  // namespace tl
