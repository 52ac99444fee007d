// The end of a run: revival for keys or after a video, the game-over bookkeeping and the page
// that follows, the first-game-over bonus, the saved track position and the video reward of the
// free-reward timers.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/Modules.h"
#include "platform/base/random.h"
#include "platform/base/rounding.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "progression/PageNavigation.h"
#include "run/DialogOpening.h"
#include "runner/EnemyController.h"
#include "runner/HeroController.h"
#include "services/AdsManager.h"
#include "track/TerrainController.h"
#include "track/TrackSweep.h"

namespace {

// Coins and keys have no maximum; the sum stops at the int range instead of wrapping.
int SaturatingAdd(int total, std::int64_t add) {
    // The 64-bit `add` makes the sum 64-bit before the clamp: 2147483600 plus 100 is 2147483700,
    // which is cut to 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(total + add, INT_MIN, INT_MAX));
}

void OpenResultPage(const ObjectRef& page) {
    PageNavigation::OpenPage(page);
    if (Modules::containMainGame)
        Modules::containMainGame->setActive(false);
}

// Gives nullptr when no such component is found, which UpdateIndexRunTerrain takes as having no
// position to save.
TerrainController* Stream() {
    return DialogOpening::FindComponent<TerrainController>(Modules::containMainGame.get());
}

}  // namespace

// ---- revival ----------------------------------------------------------------------------------

int Modules::PriceSaveMe() {
    // Computed wide: from the 31st revival on a 32-bit shift would turn the price negative.
    if (timeSaveMe <= 0)
        return 1;
    if (timeSaveMe >= 31)
        return INT_MAX;
    // The price doubles with each revival: a count of 0 costs 1 key, 1 costs 2, 3 costs 8, and 30
    // costs 1073741824, the last power of two that fits an int.
    return static_cast<int>(std::int64_t{1} << timeSaveMe);
}

// The cost is taken before Continuegame, because RebornGame raises the count that the price
// depends on. With too few keys nothing changes and the run stays over.
bool Modules::HandleReborn() {
    const int cost = PriceSaveMe();
    if (totalKey < cost)
        return false;
    totalKey -= cost;
    SaveKey();
    Continuegame();
    return true;
}

// ResetItemUse comes before RebornGame so that the runner ends its items while the use flags still
// tell which are active; RebornGame then clears them. Without an active runner the game state is
// still reset, but the steps in the scene are skipped.
void Modules::Continuegame() {
    HeroController* hero = HeroController::Active();
    if (hero)
        hero->ResetItemUse();
    RebornGame();
    if (!hero)
        return;
    hero->ReStart();

    if (tl::GameObject* effect = parReborn.get()) {
        if (auto* particles = effect->getComponent<tl::ParticleEmitter>())
            particles->Play();
    }
    PlayAudioClipFree(audioParReborn, false);

    tl::World& world = hero->world();
    if (const tl::PhysicsWorld* physics = world.system<tl::PhysicsWorld>()) {
        // The radius follows the speed, as a faster runner covers more track in the same time: a
        // range of 10 at speed 0.78 clears 7.8 around the runner.
        TrackSweep::ClearAround(*physics, hero->transform().position(), rangeReborn * speedGame,
                                {TypeItems::nextGate, TypeItems::roadBonus, TypeItems::endTunner});
    }
    if (EnemyController* chaser = EnemyController::Active())
        chaser->ReStart(false);
    // Set last, once the track around the runner is cleared and the chaser has restarted.
    hero->statusHero = StatusHero::run;
}

void Modules::RebornGame() {
    statusGame = StatusGame::play;
    speedAddMoreUse = 1;
    useSkis = usePower = useMagnet = useRocket = false;
    useJumper = useXPoint = useCable = useBonus = false;
    distanceEnemy = 2;
    // A video revival raises the price of the next paid one too.
    if (timeSaveMe < INT_MAX)
        ++timeSaveMe;
    if (panelCrackGlass)
        panelCrackGlass->setActive(false);
    runGameOverEffect = false;
    getPointFirst = false;
}

// ---- game over --------------------------------------------------------------------------------

void Modules::HandleGameOver() {
    // The position and the coins are stored before a page opens, because OpenResultPage switches
    // off the main game container, where the terrain controller is looked up.
    CheckShowAds();
    UpdateIndexRunTerrain();
    showScorePlay = true;
    totalCoin = SaturatingAdd(totalCoin, coinPlayer);
    SaveCoin();
    // Only one page opens. An equal score is no record, and a new record comes before the mystery
    // boxes, so a run with both opens the high score page and leaves `nextPageOpenBox` as it was.
    if (scorePlayer > totalScore) {
        totalScore = scorePlayer;
        SaveScore();
        OpenResultPage(containHighScore);
    } else if (totalMysteryBox >= 1) {
        nextPageOpenBox = "ShowAchievement";
        OpenResultPage(containOpenBox);
    } else {
        OpenResultPage(containAchievement);
    }
}

void Modules::CheckShowAds() {
    if (AdsManager* ads = AdsManager::Instance())
        ads->SetStatusWithDelay(ReachedPage::LevelFail, ads->levelFailAdDelay, 0);
}

void Modules::UpdateIndexRunTerrain() {
    TerrainController* stream = Stream();
    if (!stream)
        return;
    const PointRunTerrain point = stream->GetPointRunTerrain();
    const int index = tl::roundToInt(point.index);
    // A negative index means there is no usable position. Returning before the first assignment
    // keeps the last saved one whole, as the five values below belong together.
    if (index < 0)
        return;
    indexTypeTerrain = tl::roundToInt(point.scene);
    indexRunTerrain = index;
    pointRunTerrain = point.z;
    pointHeroTerrain = point.ground;
    listCodeTerrain = stream->listCodeTerrain;
    SaveIndexTypeTerrain();
    SaveIndexRunTerrain();
    SavePointRunTerrain();
    SavePointHeroTerrain();
    SaveCodeRunTerrain();
}

// ---- one-time and video rewards ---------------------------------------------------------------

void Modules::ShowBonusFirst() {
    totalCoin = SaturatingAdd(totalCoin, 5000);
    SaveCoin();
    // The reward skis are added only when they are not in the list yet, so the saved list gets no
    // duplicate; the coins are added either way.
    if (std::find(listSkisUnlock.begin(), listSkisUnlock.end(), codeSkisReward) ==
        listSkisUnlock.end()) {
        listSkisUnlock.push_back(codeSkisReward);
        SaveListSkisUnlock();
    }
    bonusFirst = 1;
    SaveBonusWinFirst();
    DialogOpening::OpenDialog(bonusFirstBox);
}

void Modules::RewardKeysSkis() {
    // Both ends of the range are stored as floating-point values and rounded to whole numbers
    // before the draw.
    const auto draw = [](Pair range) {
        return tl::Random::range(tl::roundToInt(range.x), tl::roundToInt(range.y));
    };
    if (itemBonusViewAds == "Skis") {
        // Skis have a maximum, unlike keys: with 8 held, a draw of 5 and a maximum of 10, the
        // total becomes 10. An item code other than these two gives nothing.
        totalSkis = std::min(SaturatingAdd(totalSkis, draw(numberSkisBonus)), maxHoverboard);
        SaveSkis();
    } else if (itemBonusViewAds == "Key") {
        totalKey = SaturatingAdd(totalKey, draw(numberKeyBonus));
        SaveKey();
    }
}
