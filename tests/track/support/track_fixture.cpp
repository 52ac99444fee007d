/*
 * Sets up the shared game state, builds a small track in the world and reads back what the stream
 * has laid. The calls have an order: templates first, then the pool, which takes the templates
 * made so far, then the stream, because Pool() is what sets Modules::poolTerrains. Frames() moves
 * the world on, and the Placed functions read the row from front to back through the stream
 * pointer, so they need Stream() to have run.
 */
#include "support/track_fixture.h"

#include "platform/base/random.h"
#include "platform/scene/object.h"
#include "track/TrackComponents.h"

namespace tl::test {

void TrackFixture::SetUp() {
    Modules::RestoreInitialValues();
    Modules::statusGame = StatusGame::play;
    Modules::gameGuide = "NO";
    registerTrackComponents();
    Random::seed(7);
    templates = &world.createObject("Templates");
    templates->setActive(false);
}

// Modules is static and outlives the fixture, so values changed by one test would otherwise reach
// the next user of it.
void TrackFixture::TearDown() {
    Modules::RestoreInitialValues();
}

GameObject& TrackFixture::Template(const BlockSpec& wanted) {
    // The parent is inactive, so the template itself is not active in the world.
    GameObject& block = world.createObject(wanted.code, templates);
    auto& information = block.addComponent<TerrainInformation>();
    information.codeTerrain = wanted.code;
    information.lengthTerrain = wanted.length;
    information.listTerrainRan = wanted.variants;
    information.percentRan = wanted.percentRan;
    information.supportMenu = wanted.supportMenu;
    templateList.emplace_back(&block);
    return block;
}

CreatePoolTerrains& TrackFixture::Pool(const std::vector<std::vector<std::string>>& scenes) {
    GameObject& holder = world.createObject("PoolTerrains");
    // Inactive until the lists are filled, so the component does not become active with empty
    // ones.
    holder.setActive(false);
    pool = &holder.addComponent<CreatePoolTerrains>();
    pool->listTypeTerrain = templateList;
    for (const auto& codes : scenes)
        pool->listSceneTerrain.emplace_back(codes);
    holder.setActive(true);
    Modules::poolTerrains = &holder;
    pool->CallStart();
    while (!pool->IsComplete())
        world.step(world.time().fixedDeltaTime);
    return *pool;
}

TerrainController& TrackFixture::Stream(std::vector<int> normal, std::vector<int> bonus) {
    GameObject& camera = world.createObject("MainCamera");
    camera.setActive(false);
    stream = &camera.addComponent<TerrainController>();
    stream->listIndexScenesNormal = std::move(normal);
    stream->listIndexScenesBonus = std::move(bonus);
    camera.setActive(true);
    return *stream;
}

void TrackFixture::Frames(int count, float frameTime) {
    for (int i = 0; i < count; ++i)
        world.step(frameTime);
}

std::vector<std::string> TrackFixture::PlacedCodes() const {
    std::vector<std::string> codes;
    for (const ObjectRef& block : stream->listShowTerrain)
        codes.push_back(CreatePoolTerrains::InformationOf(block)->codeTerrain);
    return codes;
}

std::vector<float> TrackFixture::PlacedZ() const {
    std::vector<float> points;
    for (const ObjectRef& block : stream->listShowTerrain)
        points.push_back(block->transform().position().z);
    return points;
}

std::vector<int> TrackFixture::PlacedPositions() const {
    std::vector<int> positions;
    const std::vector<ObjectRef>& blocks = stream->BlocksOfScene(stream->indexScenesNow);
    for (const ObjectRef& block : stream->listShowTerrain) {
        // Stays -1 for a block outside the current scene's list. Objects are compared, not codes,
        // so two blocks of one code keep separate positions.
        int found = -1;
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (blocks[i] == block)
                found = static_cast<int>(i);
        }
        positions.push_back(found);
    }
    return positions;
}

}  // namespace tl::test
