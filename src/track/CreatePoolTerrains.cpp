/*
 * Checks the terrain lists while content is read and again when the build is requested, then makes
 * the blocks one physics step at a time. CallStart proves that every code has a template and
 * zeroes the counters; after that onPhysicsStep lets BuildNextBlock walk the scenes with indexI
 * and indexJ. Blocks gather in listTerrainNow and move to listUseTerrain a whole scene at a time,
 * so that list holds no half-built scene. GetPercent and IsComplete both compare runTime with
 * totalObject.
 */
#include "track/CreatePoolTerrains.h"

#include "platform/content/content_error.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "track/TerrainInformation.h"

// The scene lists are checked as they are read: every scene holds at least one code, and no
// code holds the separator of the saved track position.
template <>
struct tl::FieldTraits<std::vector<ListCodeTerrain>> {
    static void read(const ContentNode& value, std::vector<ListCodeTerrain>& target,
                     FieldReader& reader) {
        const std::vector<ContentNode> scenes = value.items();
        if (scenes.empty())
            value.expected("a list of scenes, scene 0 (the first normal scene) first");
        target.assign(scenes.size(), ListCodeTerrain{});
        for (size_t i = 0; i < scenes.size(); ++i)
            ReadScene(scenes[i], static_cast<int>(i), target[i], reader);
    }
    static void copy(const std::vector<ListCodeTerrain>& source,
                     std::vector<ListCodeTerrain>& target, CopyContext&) {
        target = source;
    }
    static ContentValue write(const std::vector<ListCodeTerrain>& scenes) {
        ContentValue out = ContentValue::list();
        // Only the codes are written; file and where describe the place a scene was read from and
        // are set afresh by ReadScene.
        for (const ListCodeTerrain& scene : scenes)
            out.add(ContentValue::object({{"listTerrain", writeField(scene.listTerrain)}}));
        return out;
    }

  private:
    static void ReadScene(const ContentNode& value, int index, ListCodeTerrain& scene,
                          FieldReader& reader) {
        const std::string named = "scene " + std::to_string(index);
        value.allowFields({"listTerrain"});
        scene.file = value.file();
        scene.where = value.path();
        const ContentNode codes = value["listTerrain"];
        FieldTraits<std::vector<std::string>>::read(codes, scene.listTerrain, reader);
        // BuildNextBlock reads the code at indexJ before it compares indexJ with the scene's size,
        // so it relies on each scene having a first code.
        if (scene.listTerrain.empty())
            codes.expected("at least one block code in " + named);
        // The items are fetched again so that a bad code is reported at its own node; written[i]
        // and listTerrain[i] are the same entry.
        const std::vector<ContentNode> written = codes.items();
        for (size_t i = 0; i < written.size(); ++i) {
            if (scene.listTerrain[i].find(';') != std::string::npos)
                written[i].expected("a block code of " + named + " without \";\"");
        }
    }
};

void CreatePoolTerrains::describe(tl::TypeBuilder<CreatePoolTerrains>& type) {
    type.field("listTypeTerrain", &CreatePoolTerrains::listTypeTerrain)
        .field("listSceneTerrain", &CreatePoolTerrains::listSceneTerrain);
    type.operation("CallStart", &CreatePoolTerrains::CallStart);
}

void CreatePoolTerrains::onCreate() {
    // The pool is built in the loading scene and serves the game scene.
    if (gameObject().parent() == nullptr)
        world().keepAcrossLoads(gameObject());
}

// ---- lookups ------------------------------------------------------------------------------------

TerrainInformation* CreatePoolTerrains::InformationOf(const ObjectRef& block) {
    return block ? block->getComponent<TerrainInformation>() : nullptr;
}

// Templates that are empty or lack a TerrainInformation are passed over. If two templates carry
// the same code, the earlier one in listTypeTerrain is used for every block of that code.
const tl::GameObject* CreatePoolTerrains::FindTemplate(std::string_view code) const {
    for (const ObjectRef& candidate : listTypeTerrain) {
        const TerrainInformation* information = InformationOf(candidate);
        if (information && information->codeTerrain == code)
            return candidate.get();
    }
    return nullptr;
}

// ---- building -----------------------------------------------------------------------------------

void CreatePoolTerrains::CallStart() {
    for (size_t i = 0; i < listTypeTerrain.size(); ++i) {
        // The template list records no file of its own, so the error borrows the file of the first
        // scene, or an empty name when there are no scenes.
        if (!InformationOf(listTypeTerrain[i])) {
            throw tl::ContentError(listSceneTerrain.empty() ? "" : listSceneTerrain.front().file,
                                   gameObject().path() + ": CreatePoolTerrains.listTypeTerrain[" +
                                       std::to_string(i) + "]",
                                   "the template has no TerrainInformation");
        }
    }
    // Both checks run before any counter changes, so a failed call leaves the previous build state
    // as it was. BuildNextBlock dereferences the result of FindTemplate without a test and depends
    // on this loop.
    for (size_t i = 0; i < listSceneTerrain.size(); ++i) {
        const ListCodeTerrain& scene = listSceneTerrain[i];
        for (size_t j = 0; j < scene.listTerrain.size(); ++j) {
            if (!FindTemplate(scene.listTerrain[j])) {
                throw tl::ContentError(scene.file, scene.where,
                                       "scene " + std::to_string(i) + ", code " +
                                           std::to_string(j) + ": \"" + scene.listTerrain[j] +
                                           "\" names no block template");
            }
        }
    }
    // With scenes of two codes and one code, totalObject becomes 3 and the build visits (0,0),
    // (0,1) and (1,0), with GetPercent giving 1/3, 2/3 and 1.
    indexI = indexJ = runTime = totalObject = 0;
    listTerrainNow.clear();
    listUseTerrain.clear();
    for (const ListCodeTerrain& scene : listSceneTerrain)
        totalObject += static_cast<int>(scene.listTerrain.size());
    mesStart = true;
}

float CreatePoolTerrains::GetPercent() const {
    // Avoids dividing by zero. The result is therefore also 1 before CallStart has counted
    // anything.
    if (totalObject <= 0)
        return 1;
    return static_cast<float>(runTime) / static_cast<float>(totalObject);
}

void CreatePoolTerrains::onPhysicsStep() {
    if (mesStart && runTime < totalObject)
        BuildNextBlock();
}

void CreatePoolTerrains::BuildNextBlock() {
    // This guard also keeps indexI in range: once runTime reaches totalObject, indexI is one past
    // the last scene.
    if (IsComplete())
        return;
    const ListCodeTerrain& scene = listSceneTerrain[static_cast<size_t>(indexI)];
    const std::string& code = scene.listTerrain[static_cast<size_t>(indexJ)];
    tl::GameObject& block =
        world().instantiate(*FindTemplate(code), &gameObject(), tl::Placement::local);
    // GetStart is called while the block is active; the block is then switched off to wait in the
    // pool.
    block.setActive(true);
    if (TerrainInformation* information = block.getComponent<TerrainInformation>())
        information->GetStart();
    block.setActive(false);

    listTerrainNow.emplace_back(&block);
    ++runTime;
    ++indexJ;
    if (indexJ >= static_cast<int>(scene.listTerrain.size())) {
        listUseTerrain.emplace_back(std::move(listTerrainNow));
        // A moved-from vector has no guaranteed content, so it is cleared before the next scene
        // starts filling it.
        listTerrainNow.clear();
        indexJ = 0;
        ++indexI;
    }
}
