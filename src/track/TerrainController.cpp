// The stream's creation and the laying of blocks: which block comes next, its variants, where it
// goes, and the reversal of a bonus fly-in into the bonus road.

#include "track/TerrainController.h"

#include <algorithm>
#include <charconv>

#include "core/Modules.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainInformation.h"

namespace {

// The scene lookups return references, so a scene out of range needs a lasting empty list to refer
// to.
const std::vector<std::string> kNoCodes;
const std::vector<ObjectRef> kNoBlocks;

// Reads the leading number, so "12a" gives 12; empty text, text without a leading number and a
// number too large for an int give the fallback.
int ParseInt(std::string_view text, int fallback) {
    int value = fallback;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} ? value : fallback;
}

}  // namespace

void TerrainController::describe(tl::TypeBuilder<TerrainController>& type) {
    type.field("indexScenesNow", &TerrainController::indexScenesNow)
        .field("listIndexScenesNormal", &TerrainController::listIndexScenesNormal)
        .field("listIndexScenesBonus", &TerrainController::listIndexScenesBonus)
        .field("maxShowTerrainFront", &TerrainController::maxShowTerrainFront)
        .field("maxShowTerrainBack", &TerrainController::maxShowTerrainBack)
        .field("numEditSpeed", &TerrainController::numEditSpeed)
        .field("pointBySpeed", &TerrainController::pointBySpeed)
        .field("timeChangeSpeed", &TerrainController::timeChangeSpeed)
        .field("stepSpeedMove", &TerrainController::stepSpeedMove)
        .field("destanShowMore", &TerrainController::destanShowMore)
        .field("distanEffect", &TerrainController::distanEffect)
        .field("speedEffect", &TerrainController::speedEffect)
        .field("effectAvatar", &TerrainController::effectAvatar)
        .field("containEffectAvatar", &TerrainController::containEffectAvatar);
    type.operation("ResetTerrain", &TerrainController::ResetTerrain)
        .operation("SetNewScene",
                   [](TerrainController& stream, std::string_view argument) {
                       // Text that is not a number becomes -1, an index for which the scene
                       // lookups below return empty lists.
                       stream.SetNewScene(ParseInt(argument, -1));
                   })
        .operation("SetBonusScene", &TerrainController::SetBonusScene)
        .operation("AddNewTerrain",
                   [](TerrainController& stream, std::string_view argument) {
                       // Only the exact text "false" turns handleSafe off; an empty argument
                       // counts as true.
                       stream.AddNewTerrain(argument != "false");
                   })
        .operation("GetListCodeTerrainNow", &TerrainController::GetListCodeTerrainNow)
        .operation("UpdateSpeedMap", &TerrainController::UpdateSpeedMap)
        .operation("UpdateSpeedBack", &TerrainController::UpdateSpeedBack);
}

void TerrainController::onCreate() {
    if (Modules::poolTerrains)
        poolTerrains = Modules::poolTerrains->getComponent<CreatePoolTerrains>();
    if (!poolTerrains)
        tl::Log::error("TerrainController: no terrain pool; the track stays empty");
    else
        CheckContent();
    originMaxShowFront = maxShowTerrainFront;
    originMaxShowBack = maxShowTerrainBack;
}

// ---- what others read ---------------------------------------------------------------------------

const std::vector<std::string>& TerrainController::CodesOfScene(int scene) const {
    // Both ends are checked before the cast, since a negative scene would turn into a huge index.
    if (!poolTerrains || scene < 0 ||
        scene >= static_cast<int>(poolTerrains->listSceneTerrain.size()))
        return kNoCodes;
    return poolTerrains->listSceneTerrain[static_cast<size_t>(scene)].listTerrain;
}

const std::vector<ObjectRef>& TerrainController::BlocksOfScene(int scene) const {
    if (!poolTerrains || scene < 0 ||
        scene >= static_cast<int>(poolTerrains->listUseTerrain.size()))
        return kNoBlocks;
    return poolTerrains->listUseTerrain[static_cast<size_t>(scene)].listTerrain;
}

bool TerrainController::IsNormalScene(int scene) const {
    return std::find(listIndexScenesNormal.begin(), listIndexScenesNormal.end(), scene) !=
           listIndexScenesNormal.end();
}

bool TerrainController::IsBonusScene(int scene) const {
    return std::find(listIndexScenesBonus.begin(), listIndexScenesBonus.end(), scene) !=
           listIndexScenesBonus.end();
}

// A block without information counts as length 0, so in Place only its neighbour's half length
// keeps the two apart.
float TerrainController::LengthOf(const ObjectRef& block) {
    const TerrainInformation* information = CreatePoolTerrains::InformationOf(block);
    return information ? information->lengthTerrain : 0;
}

bool TerrainController::TutorialRuns() {
    return Modules::gameGuide == "YES";
}

// ---- laying one block ---------------------------------------------------------------------------

void TerrainController::AddNewTerrain(bool handleSafe) {
    // runCodeTerrain is the position in the scene's list to lay next. It counts up while runFront
    // is 1 or more and down during a fly-in, and passing below 0 is the signal that the fly-in has
    // laid its last block.
    const std::vector<ObjectRef>& blocks = BlocksOfScene(indexScenesNow);
    if (blocks.empty())
        return;
    const int count = static_cast<int>(blocks.size());
    if (runCodeTerrain >= count) {
        if (Modules::useBonus)
            return;  // the bonus road ends by running out of blocks
        runCodeTerrain = 0;
    }
    if (runCodeTerrain < 0) {
        ReverseToBonusRoad(handleSafe);
        return;
    }
    // The tutorial repeats the scene's opening blocks: with maxShowTerrainFront at 5, positions 0
    // to 4 come round again and again.
    if (TutorialRuns() && runCodeTerrain >= maxShowTerrainFront)
        runCodeTerrain = 0;
    Place(ChooseBlock(blocks), handleSafe);
    // The count moves on from the base position even when a variant from elsewhere in the list was
    // laid, so the scene's sequence is kept.
    runCodeTerrain += runFront >= 1 ? 1 : -1;
}

void TerrainController::ReverseToBonusRoad(bool handleSafe) {
    // A fly-in lays blocks downwards, for example 4, 3, 2, 1, 0. Reversed, the row reads 0 to 4
    // and its size, 5, is the next position to lay. This holds as long as the row contains exactly
    // the blocks from 0 up, with none retired.
    runCodeTerrain = static_cast<int>(listShowTerrain.size());
    // Place measures from the last entry, so the row must be turned round before runFront changes;
    // the block farthest ahead is then at the back of the list.
    std::reverse(listShowTerrain.begin(), listShowTerrain.end());
    // Cancelled before the speed is restored, so that a pending call cannot change the restored
    // speed afterwards.
    cancelInvoke("UpdateSpeedBack");
    Modules::speedGame = oldSpeedGame;
    Modules::startBonusRoad = true;
    runFront = 1;
    // The position is no longer negative, so this call lays a block or finds the scene used up,
    // and does not come back here.
    AddNewTerrain(handleSafe);
}

ObjectRef TerrainController::ChooseBlock(const std::vector<ObjectRef>& blocks) {
    // Needs a position inside the list, which AddNewTerrain has made sure of.
    const ObjectRef& base = blocks[static_cast<size_t>(runCodeTerrain)];
    // A fly-in lays the plain sequence and uses up none of the codes in listCodeTerrain.
    if (runFront < 1)
        return base;
    const TerrainInformation* information = CreatePoolTerrains::InformationOf(base);
    if (!information)
        return base;
    const std::vector<std::string>& candidates = information->listTerrainRan;
    std::string chosen;
    if (!listCodeTerrain.empty()) {
        // Takes one code off the front: "A;B;C" gives "A" and leaves "B;C", and the last code
        // leaves the text empty. A code that is not among this block's candidates is used up all
        // the same, and the base block is laid without a random draw.
        const size_t cut = listCodeTerrain.find(';');
        const std::string first = listCodeTerrain.substr(0, cut);
        listCodeTerrain =
            cut == std::string::npos ? std::string() : listCodeTerrain.substr(cut + 1);
        if (std::find(candidates.begin(), candidates.end(), first) != candidates.end())
            chosen = first;
    } else if (tl::Random::range(0, 100) < information->percentRan && !candidates.empty()) {
        // With percentRan at 30, the draws 0 to 29 out of 0 to 99 lead here, and each candidate is
        // then equally likely.
        chosen = candidates[static_cast<size_t>(
            tl::Random::range(0, static_cast<int>(candidates.size())))];
    }
    if (chosen.empty())
        return base;
    // When every block with the code is on the track or about to be laid, the base block is used.
    const int found = FindVariant(blocks, chosen);
    return found < 0 ? base : blocks[static_cast<size_t>(found)];
}

// The blocks about to be laid in sequence (the next maxShowTerrainFront positions, counted on
// past the end of the scene into its start) are never borrowed: a borrowed one would still be
// placed when its own turn comes.
int TerrainController::FindVariant(const std::vector<ObjectRef>& blocks,
                                   const std::string& code) const {
    const int count = static_cast<int>(blocks.size());
    // A block already switched on is part of the track, and placing it again would tear it out of
    // its spot there.
    const auto fits = [&](int i) {
        const ObjectRef& block = blocks[static_cast<size_t>(i)];
        const TerrainInformation* information = CreatePoolTerrains::InformationOf(block);
        return information && information->codeTerrain == code && !block->activeSelf();
    };
    const auto upcoming = [&](int i) {
        // The remainder of a negative number is negative in C++, hence the added count. With 10
        // blocks, position 8 and 3 to show, block 0 gives -8, then 2, and is upcoming; block 1
        // gives 3 and is free.
        return ((i - runCodeTerrain) % count + count) % count < maxShowTerrainFront;
    };
    // Blocks before the position are tried first; near the end of the scene the window wraps round
    // into them, so each needs the upcoming test.
    for (int i = 0; i < std::min(runCodeTerrain, count); ++i) {
        if (!upcoming(i) && fits(i))
            return i;
    }
    // Starts just past the window, so no test is needed: at position 2 with 3 to show, the search
    // begins at 5.
    for (int i = maxShowTerrainFront + runCodeTerrain; i < count; ++i) {
        if (fits(i))
            return i;
    }
    return -1;
}

void TerrainController::Place(const ObjectRef& block, bool handleSafe) {
    if (!block)
        return;
    // An empty row starts at pointCodeTerrain.
    float z = pointCodeTerrain;
    if (!listShowTerrain.empty()) {
        const ObjectRef& last = listShowTerrain.back();
        const float lastZ = last ? last->transform().position().z : pointCodeTerrain;
        // Positions are block centres, so neighbours stand half of each length apart. After a
        // block of length 40 at z 100, one of length 60 goes to 150 when runFront is 1 and to 50
        // when it is -1.
        z = lastZ + static_cast<float>(runFront) * 0.5f * (LengthOf(last) + LengthOf(block));
    }
    block->transform().setPosition({0, 0, z});
    block->setActive(true);
    // Restart comes after the placing and switching on, so the block's own set-up runs with the
    // block already where it will stand.
    if (TerrainInformation* information = CreatePoolTerrains::InformationOf(block))
        information->Restart(handleSafe);
    listShowTerrain.push_back(block);
}

// Switching the blocks off also frees them for FindVariant. The position in the scene is left as
// it is.
void TerrainController::ClearRow() {
    for (const ObjectRef& block : listShowTerrain) {
        if (block)
            block->setActive(false);
    }
    listShowTerrain.clear();
}

// Needs a row that is not empty. One block leaves and one is laid, so the row keeps its length
// until a bonus scene runs out of blocks, after which it shrinks with each call.
void TerrainController::Retire() {
    if (listShowTerrain.front())
        listShowTerrain.front()->setActive(false);
    // Removed before the new block is laid; the order of the rest must stay, since Place builds on
    // the last entry.
    listShowTerrain.erase(listShowTerrain.begin());
    AddNewTerrain(true);
}
