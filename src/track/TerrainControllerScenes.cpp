// Scenes and positions: the content check against the pool, restoring the saved position, new
// normal and bonus scenes, saving the position, and the two speed schedules.

#include <algorithm>

#include "core/Modules.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/content/content_error.h"
#include "platform/scene/object.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"
#include "track/TrackRunner.h"

namespace {

// The fly-in speed: added every step until it passes the top.
constexpr float kFlyInStep = 0.75f;
constexpr float kFlyInTop = 10.0f;
constexpr float kFlyInInterval = 0.25f;

void Show(const ObjectRef& object, bool shown) {
    if (object)
        object->setActive(shown);
}

}  // namespace

// ---- content ------------------------------------------------------------------------------------

void TerrainController::CheckContent() const {
    // Throws on the first mismatch between the scene lists and the pool. The order matters: the
    // empty pool is ruled out before front() is used for later messages, and the indexes are
    // checked before the bonus loop subscripts with them.
    const std::vector<ListCodeTerrain>& scenes = poolTerrains->listSceneTerrain;
    const std::string poolFile = scenes.empty() ? std::string() : scenes.front().file;
    const std::string where = gameObject().path() + ": TerrainController";
    if (scenes.empty())
        throw tl::ContentError(poolFile, where, "the pool has no scene 0 to start from");
    for (const auto* list : {&listIndexScenesNormal, &listIndexScenesBonus}) {
        for (const int scene : *list) {
            if (scene < 0 || scene >= static_cast<int>(scenes.size())) {
                throw tl::ContentError(poolFile, where,
                                       "scene " + std::to_string(scene) +
                                           " is listed, the pool has " +
                                           std::to_string(scenes.size()) + " scenes");
            }
        }
    }
    // RestoreSavedPosition falls back to scene 0 without testing it again, so its place among the
    // normal scenes is settled here.
    if (!IsNormalScene(0)) {
        throw tl::ContentError(scenes.front().file, scenes.front().where,
                               "scene 0 is not a normal scene (listIndexScenesNormal of " + where +
                                   "): the first run and a reset position start there");
    }
    // SetBonusScene lays one block more than the usual number, hence the extra one: with the
    // default 4, a bonus scene needs at least 5 codes. A negative setting is raised to 0 before
    // the cast, where it would turn into a huge number.
    const size_t shortest = static_cast<size_t>(std::max(maxShowTerrainBack, 0)) + 1;
    for (const int scene : listIndexScenesBonus) {
        const ListCodeTerrain& codes = scenes[static_cast<size_t>(scene)];
        if (codes.listTerrain.size() < shortest) {
            throw tl::ContentError(codes.file, codes.where,
                                   "bonus scene " + std::to_string(scene) + " has " +
                                       std::to_string(codes.listTerrain.size()) +
                                       " codes, at least " + std::to_string(shortest) +
                                       " are needed for its fly-in");
        }
    }
}

// ---- restoring ----------------------------------------------------------------------------------

void TerrainController::RestoreSavedPosition() {
    indexScenesNow = Modules::indexTypeTerrain;
    runCodeTerrain = Modules::indexRunTerrain;
    pointCodeTerrain = Modules::pointRunTerrain;
    listCodeTerrain = Modules::listCodeTerrain;
    // Stored values may be tampered with or stale after a content change.
    const bool usable = runCodeTerrain >= 0 && IsNormalScene(indexScenesNow) &&
                        !BlocksOfScene(indexScenesNow).empty();
    // All four values are replaced together, as the code index, coordinate and replay list mean
    // nothing in another scene.
    if (!usable) {
        tl::Log::warning("The saved track position (scene " + std::to_string(indexScenesNow) +
                         ", code " + std::to_string(runCodeTerrain) +
                         ") does not fit the track; starting from scene 0");
        indexScenesNow = 0;
        runCodeTerrain = 0;
        pointCodeTerrain = 0;
        listCodeTerrain.clear();
    }
}

void TerrainController::ResetTerrain() {
    // A timer left from the previous run would go on beside the one started below and raise the
    // speed twice as often; a leftover fly-in timer would speed up a normal run.
    cancelInvoke("UpdateSpeedMap");
    cancelInvoke("UpdateSpeedBack");
    // The restored position names the scene itself, so a bonus scene that was cut short must not
    // decide where the next scene change leads.
    oldIndexScenesNow = -1;
    Show(Modules::panelFakeCity, true);
    // SetBonusScene enlarges both counts by one; this takes that back before the row is laid.
    maxShowTerrainFront = originMaxShowFront;
    maxShowTerrainBack = originMaxShowBack;
    RestoreSavedPosition();
    runFront = 1;
    ClearRow();
    // Bounded: a lay that places nothing must not hold the reset up.
    for (int attempt = 0; attempt < maxShowTerrainFront &&
                          static_cast<int>(listShowTerrain.size()) < maxShowTerrainFront;
         ++attempt) {
        // The first block, laid into the empty row, is reset at once so that it is complete from
        // the first frame; the later ones can spread their reset over the next frames.
        AddNewTerrain(!listShowTerrain.empty());
    }
    // The speed first rises after one full interval, not at the start of the run.
    invoke("UpdateSpeedMap", timeChangeSpeed);
}

// ---- scene changes ------------------------------------------------------------------------------

int TerrainController::DrawOtherNormalScene() const {
    // The current scene is left out before drawing, so a single draw is enough. From 0, 2 and 5
    // with 2 running, the draw is between 0 and 5; a scene listed twice is twice as likely.
    std::vector<int> others;
    for (const int scene : listIndexScenesNormal) {
        if (scene != indexScenesNow)
            others.push_back(scene);
    }
    if (others.empty())
        return indexScenesNow;  // no other scene to go to: stay
    return others[static_cast<size_t>(tl::Random::range(0, static_cast<int>(others.size())))];
}

void TerrainController::SetNewScene(int indexScene) {
    Show(Modules::panelFakeCity, true);
    maxShowTerrainFront = originMaxShowFront;
    maxShowTerrainBack = originMaxShowBack;
    runFront = 1;
    ClearRow();
    // The scene left for the bonus takes precedence over the requested one: after going from scene
    // 2 to a bonus scene, a call with 3 still returns to 2. Clearing the mark lets the next call
    // choose freely.
    if (oldIndexScenesNow != -1) {
        indexScenesNow = oldIndexScenesNow;
        oldIndexScenesNow = -1;
    } else if (indexScene >= 0 && !BlocksOfScene(indexScene).empty()) {
        indexScenesNow = indexScene;
    } else {
        indexScenesNow = DrawOtherNormalScene();
    }
    // The new row begins at the origin with no codes to replay, since saved codes belong to the
    // scene being left.
    pointCodeTerrain = 0;
    listCodeTerrain.clear();
    for (int i = 0; i < maxShowTerrainFront; ++i)
        AddNewTerrain(true);
}

void TerrainController::SetBonusScene() {
    // Leaves before anything is changed, so the current row, scene and speed stay as they are.
    if (listIndexScenesBonus.empty()) {
        tl::Log::error("TerrainController: no bonus scene to lay");
        return;
    }
    Show(Modules::panelFakeCity, false);
    maxShowTerrainFront = originMaxShowFront + 1;
    maxShowTerrainBack = originMaxShowBack + 1;
    // Must be saved before it is zeroed, and before any block is laid, because laying may already
    // turn the track forwards and restore it. At speed 0 the row stands still until
    // UpdateSpeedBack first runs.
    oldSpeedGame = Modules::speedGame;
    Modules::speedGame = 0;
    runFront = -1;
    ClearRow();
    // Remembered before the index is overwritten; SetNewScene returns here when the bonus scene is
    // over.
    oldIndexScenesNow = indexScenesNow;
    indexScenesNow = listIndexScenesBonus[static_cast<size_t>(
        tl::Random::range(0, static_cast<int>(listIndexScenesBonus.size())))];
    // The scene is laid backwards, so it begins with its last code: with 12 codes that is index
    // 11.
    runCodeTerrain = static_cast<int>(CodesOfScene(indexScenesNow).size()) - 1;
    pointCodeTerrain = 0;
    listCodeTerrain.clear();
    for (int i = 0; i < maxShowTerrainBack; ++i)
        AddNewTerrain(true);
    // A scene used up while laying has already turned the stream forwards at the saved speed.
    if (runFront < 0)
        invoke("UpdateSpeedBack", Modules::timeShowChest);
}

// ---- saving the position ------------------------------------------------------------------------

void TerrainController::GetListCodeTerrainNow() {
    // Appends to the list without emptying it, so the caller has to clear it first. Walking from
    // the oldest block gives the replay order, for example "A00;B01"; blocks without information
    // are left out.
    for (const ObjectRef& block : listShowTerrain) {
        const TerrainInformation* information = CreatePoolTerrains::InformationOf(block);
        if (!information)
            continue;
        if (!listCodeTerrain.empty())
            listCodeTerrain += ';';
        listCodeTerrain += information->codeTerrain;
    }
}

PointRunTerrain TerrainController::GetPointRunTerrain() {
    // A bonus scene is never saved as a position; the zeros stand for the beginning of scene 0.
    if (!IsNormalScene(indexScenesNow))
        return {};
    const float scene = static_cast<float>(indexScenesNow);
    const float ground = TrackRunner::GroundNear();
    listCodeTerrain.clear();
    // runCodeTerrain is the next block to lay, so going back by the row's length gives the oldest
    // one: 6 - 4 = 2. Near the start of the scene this wraps: 1 - 4 = -3 becomes 7 in a scene of
    // 10 blocks, or 1 in the tutorial, which cycles only its first 4.
    int index = runCodeTerrain - maxShowTerrainFront;
    if (index < 0)
        index += TutorialRuns() ? maxShowTerrainFront
                                : static_cast<int>(BlocksOfScene(indexScenesNow).size());
    const float at = static_cast<float>(index);

    // With a single block or none there is no second one to judge, so the position is returned as
    // it is.
    if (listShowTerrain.size() < 2) {
        const float z = listShowTerrain.empty() || !listShowTerrain.front()
                            ? 0
                            : listShowTerrain.front()->transform().position().z;
        GetListCodeTerrainNow();
        return {scene, at, z, ground};
    }
    const TerrainInformation* a = CreatePoolTerrains::InformationOf(listShowTerrain[0]);
    const TerrainInformation* b = CreatePoolTerrains::InformationOf(listShowTerrain[1]);
    const bool aSupports = a && a->supportMenu;
    if (aSupports) {
        const float zB = listShowTerrain[1]->transform().position().z;
        // The second block must suit the menu too, unless its near edge is at least destanShowMore
        // ahead: at a length of 20 and the default 15, from z = 25 on.
        const bool bClear = b && (b->supportMenu || zB >= 0.5f * b->lengthTerrain + destanShowMore);
        GetListCodeTerrainNow();
        if (bClear)
            return {scene, at, listShowTerrain[0]->transform().position().z, ground};
        // The second block is too near, so the same blocks are kept for replay but the row starts
        // with the first one at the origin.
        return {scene, at, 0, 0};
    }
    const std::vector<ObjectRef>& blocks = BlocksOfScene(indexScenesNow);
    // The first block does not suit the menu, so the search goes back through the scene to the
    // nearest earlier one that does. The replay list stays empty here, as the placed blocks would
    // not match the new start.
    for (int i = std::min(index, static_cast<int>(blocks.size())) - 1; i >= 0; --i) {
        const TerrainInformation* candidate = CreatePoolTerrains::InformationOf(blocks[i]);
        if (candidate && candidate->supportMenu)
            return {scene, static_cast<float>(i), 0, 0};
    }
    // No earlier block suits the menu. RestoreSavedPosition refuses a negative index and starts
    // from scene 0 instead.
    return {scene, -1, 0, 0};
}

// ---- speed schedules ----------------------------------------------------------------------------

void TerrainController::UpdateSpeedMap() {
    // Outside play the speed is left alone but the timer keeps going, so the increase resumes by
    // itself after a pause.
    if (Modules::statusGame == StatusGame::play) {
        if (Modules::speedGame > Modules::maxSpeedGame) {
            Modules::speedGame = Modules::maxSpeedGame;
            // Returning without a new invoke ends the schedule at the top speed; ResetTerrain
            // starts it again. The test comes before the addition, so the speed can exceed the top
            // by up to one step until the next call.
            return;
        }
        Modules::speedGame += stepSpeedMove;
    }
    invoke("UpdateSpeedMap", timeChangeSpeed);
}

// From speed 0 with steps of 0.75, the thirteenth step gives 9.75 and schedules another, and the
// fourteenth gives 10.5 and ends the ramp, 3.25 s after the first.
void TerrainController::UpdateSpeedBack() {
    Modules::speedGame += kFlyInStep;
    if (Modules::speedGame < kFlyInTop)
        invoke("UpdateSpeedBack", kFlyInInterval);
}
