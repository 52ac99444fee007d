// What each pickup and booster does to the runner and the run: the dispatch with its caps, the
// multiplier that doubles and comes back, the run styles the magnet and the hoverboard chain,
// the hoverboard's refusals, flights that end one another, the lane a flight starts in, and the
// bonus road.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Modules.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "support/runner_fixture.h"

namespace tl::test {
namespace {

// Adds the coin and multiplier texts to the runner's world and hands their objects to Modules, so
// that a test can read what a pickup wrote on screen as well as the counters.
class PowerUps : public RunnerFixture {
  protected:
    void SetUp() override {
        // Goes first because it restores the initial values of Modules; the text objects are
        // entered after that.
        RunnerFixture::SetUp();
        coinText = &world.createObject("textCoinPlay").addComponent<Text>();
        xPointText = &world.createObject("textXPointPlay").addComponent<Text>();
        Modules::textCoinPlay = &coinText->gameObject();
        Modules::textXPointPlay = &xPointText->gameObject();
    }
    Text* coinText = nullptr;
    Text* xPointText = nullptr;
};

TEST_F(PowerUps, ThePickupDispatchCountsCapsAndStartsEachKind) {
    // Set once ahead of the loop, so the cases rely on ResetGame leaving the caps as they are.
    Modules::maxHoverboard = 5;
    Modules::maxHeadstart = 4;
    Modules::maxScorebooster = 4;
    const struct {
        const char* what;
        TypeItems kind;
        // True for a use from a button, false for a pickup on the track. The score booster shows
        // the difference: from the track the stock goes from 1 to 2, from the button the stock
        // stays at 1 and the multiplier goes from 1 to 2.
        bool useBuy;
        // Runs after the reset and sets the starting count of the case; the matching check in
        // after reads the result right after the dispatch, with no frame in between.
        std::function<void()> before;
        std::function<bool()> after;
    } cases[] = {
        {"a coin counts and shows", TypeItems::coin, false, [] { Modules::coinPlayer = 7; },
         [&] { return Modules::coinPlayer == 8 && coinText->text() == "8"; }},
        {"a key", TypeItems::key, false, [] { Modules::totalKey = 2; },
         [] { return Modules::totalKey == 3; }},
        {"a hoverboard below the cap", TypeItems::hoverboard, false, [] { Modules::totalSkis = 4; },
         [] { return Modules::totalSkis == 5; }},
        {"a hoverboard at the cap is lost", TypeItems::hoverboard, false,
         [] { Modules::totalSkis = 5; }, [] { return Modules::totalSkis == 5; }},
        {"a head start at the cap is lost", TypeItems::headStart, true,
         [] { Modules::totalHeadStart = 4; }, [] { return Modules::totalHeadStart == 4; }},
        {"a score booster on the track is stocked", TypeItems::scoreBooster, false,
         [] { Modules::totalScoreBooster = 1; },
         [] { return Modules::totalScoreBooster == 2 && Modules::xPointPlayer == 1; }},
        {"a score booster from its button raises the multiplier", TypeItems::scoreBooster, true,
         [] { Modules::totalScoreBooster = 1; },
         [] { return Modules::totalScoreBooster == 1 && Modules::xPointPlayer == 2; }},
        {"a mystery box", TypeItems::mysteryBox, false, [] { Modules::totalMysteryBox = 0; },
         [] { return Modules::totalMysteryBox == 1; }},
        {"sneakers", TypeItems::sneaker, false, [] {}, [] { return Modules::usePower; }},
        {"the magnet", TypeItems::magnet, false, [] {}, [] { return Modules::useMagnet; }},
        {"the jetpack", TypeItems::jetpack, false, [] {},
         [] { return Modules::useRocket && Modules::distanceEnemy == 2; }},
        {"the trampoline", TypeItems::trampoline, false, [] {},
         [] { return Modules::useJumper && Modules::distanceEnemy == 2; }},
        {"the hoverbike from its button", TypeItems::hoverbike, true, [] {},
         [] { return Modules::useCable; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a fresh run, or a flight or a raised multiplier would carry over into
        // the next one. The play state is set after the reset, and the runner restarts last.
        Modules::ResetGame();
        Modules::statusGame = StatusGame::play;
        hero->ReStart();
        c.before();
        hero->RunFunctionItem(c.kind, 0, c.useBuy);
        EXPECT_TRUE(c.after());
    }
}

TEST_F(PowerUps, KindsWithoutAnEffectChangeNothing) {
    // Gates and tunnel markers act when the runner passes through their trigger, not through this
    // dispatch, and a bonus box counts only on the bonus road.
    for (const TypeItems kind :
         {TypeItems::nextGate, TypeItems::boxBonus, TypeItems::startTunner, TypeItems::endTunner}) {
        // Both ways of use are tried, since useBuy can select a different effect for the same
        // kind.
        for (const bool useBuy : {false, true}) {
            Modules::coinPlayer = 3;
            Modules::totalKey = 4;
            hero->RunFunctionItem(kind, 0, useBuy);
            EXPECT_EQ(Modules::coinPlayer, 3);
            EXPECT_EQ(Modules::totalKey, 4);
            EXPECT_FALSE(Modules::useBonus || Modules::useRocket || Modules::useCable);
            EXPECT_EQ(Modules::statusGame, StatusGame::play);
        }
    }
}

TEST_F(PowerUps, AMultiplierDoublesOnceAndItsEndBringsItBack) {
    Modules::xPointPlayer = 3;
    hero->RunFunctionItem(TypeItems::xpoint, 0, false);
    EXPECT_EQ(Modules::xPointPlayer, 6);
    // The 3 kept here is what leads from 6 back to 3 when the multiplier ends.
    EXPECT_EQ(Modules::numberXpoint, 3);
    // The doubled value gets 0.4 seconds to appear in the text; after the removal the text is
    // expected to be right at once.
    Run(0.4f);
    EXPECT_EQ(xPointText->text(), "x6");
    // A second one while the first runs only restarts its time.
    hero->RunFunctionItem(TypeItems::xpoint, 0, false);
    // Doubling again would give 12, and the end could then no longer return to 3.
    EXPECT_EQ(Modules::xPointPlayer, 6);
    hero->RemoveXPointItem();
    EXPECT_EQ(Modules::xPointPlayer, 3);
    EXPECT_EQ(xPointText->text(), "x3");
    EXPECT_FALSE(Modules::useXPoint);
}

TEST_F(PowerUps, TheMagnetAndTheHoverboardChainTheirRunStylesInEitherOrder) {
    Modules::totalSkis = 3;
    hero->RunFunctionItem(TypeItems::magnet, 0, false);
    EXPECT_EQ(hero->typeAniRun, TypeAniRun::runMagnet);
    hero->UseSkis();
    // The two effects share one run style, so the second to start has to switch to the combined
    // style instead of replacing the first.
    EXPECT_EQ(hero->typeAniRun, TypeAniRun::runSkisMagnet);
    hero->RemoveMagnetItem(true);
    // Ending one effect must fall back to the style of the one still active; the normal run
    // returns only when both are gone.
    EXPECT_EQ(hero->typeAniRun, TypeAniRun::runSkis);
    hero->RemoveSkisItem(true);
    EXPECT_EQ(hero->typeAniRun, TypeAniRun::runNormal);

    hero->UseSkis();
    hero->RunFunctionItem(TypeItems::magnet, 0, false);
    EXPECT_EQ(hero->typeAniRun, TypeAniRun::runSkisMagnet);
    hero->RemoveSkisItem(true);
    EXPECT_EQ(hero->typeAniRun, TypeAniRun::runMagnet);
    hero->RemoveMagnetItem(true);
    EXPECT_EQ(hero->typeAniRun, TypeAniRun::runNormal);
    // Each of the two rides took one board from the stock: 3 - 2 = 1. Ending a ride gives none
    // back.
    EXPECT_EQ(Modules::totalSkis, 1);
}

TEST_F(PowerUps, TheHoverboardIsRefusedWithoutCostOutsidePlayInFlightOrWithoutABoard) {
    const struct {
        const char* what;
        std::function<void()> set;
    } cases[] = {
        {"outside play", [] { Modules::statusGame = StatusGame::start; }},
        {"on the bonus road", [] { Modules::useBonus = true; }},
        {"on the jetpack", [] { Modules::useRocket = true; }},
        {"on the trampoline", [] { Modules::useJumper = true; }},
        {"on the hoverbike", [] { Modules::useCable = true; }},
        {"with none in stock", [] { Modules::totalSkis = 0; }},
        {"on a hoverboard already", [] { Modules::useSkis = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Modules::ResetGame();
        Modules::statusGame = StatusGame::play;
        // Two boards in stock and a run in play would allow the ride, so a refusal can come only
        // from the condition that set() adds. That is why set() runs last.
        Modules::totalSkis = 2;
        c.set();
        // Read after set(), because the last case starts on a board and has to stay on it, and the
        // empty stock has to stay at 0 and not go below.
        const bool onBoard = Modules::useSkis;
        const int stock = Modules::totalSkis;
        hero->UseSkis();
        EXPECT_EQ(Modules::useSkis, onBoard);
        EXPECT_EQ(Modules::totalSkis, stock);
    }
}

TEST_F(PowerUps, AFlightEndsTheOneBeforeItSoTheRunnerNeverFliesTwice) {
    // No frame runs between the pickups, so the earlier flight has to be ended within the dispatch
    // of the next one.
    hero->RunFunctionItem(TypeItems::hoverbike, 0, false);
    hero->RunFunctionItem(TypeItems::jetpack, 0, false);
    EXPECT_TRUE(Modules::useRocket);
    EXPECT_FALSE(Modules::useCable);
    // The style must belong to the newest flight; cleaning up the old one must not put the normal
    // run back over it.
    EXPECT_EQ(hero->typeAniRun, TypeAniRun::runRocket);
    // The trampoline ends a jetpack as it ends the hoverbike.
    hero->RunFunctionItem(TypeItems::trampoline, 0, false);
    EXPECT_TRUE(Modules::useJumper);
    EXPECT_FALSE(Modules::useRocket);
    EXPECT_EQ(hero->typeAniRun, TypeAniRun::runJumper);
}

TEST_F(PowerUps, AFlightStartsInTheLaneOfItsItem) {
    const struct {
        float x;
        // 1.2 rounds to 1 and stays in the middle, while 1.5 rounds to 2 and goes to lane 1. The
        // position is checked against the runner's own lane width.
        int lane;
    } cases[] = {{4.6f, 1}, {1.2f, 0}, {1.5f, 1}, {0.5f, 0}, {-1.4f, 0}, {-3.0f, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        hero->SetLaneFollowItem(c.x);
        EXPECT_EQ(hero->numberLaneNew, c.lane);
        EXPECT_EQ(hero->numberLaneOld, c.lane);
        EXPECT_FLOAT_EQ(Position().x, static_cast<float>(c.lane) * hero->moveLeftRight);
    }
}

TEST_F(PowerUps, TheBonusRoadHidesTheRunnerAtTheTopAndComesBackDownEvenWithoutItsEffect) {
    // A jetpack in flight ends with the jump into the bonus road.
    hero->RunFunctionItem(TypeItems::jetpack, 0, false);
    hero->RunFunctionItem(TypeItems::roadBonus, 4.6f, false);
    EXPECT_FALSE(Modules::useRocket);
    EXPECT_TRUE(Modules::useBonus);
    EXPECT_FALSE(Modules::allowUseHoverbike);
    // The run leaves the play state for the whole climb and returns to it only when the road
    // starts.
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);
    // The scene has no effect panel: the wait for its shown state gives up.
    ASSERT_TRUE(RunUntil(8, [&] { return hero->hideMeshBonus; }));
    // The road was entered with 4.6, a value that SetLaneFollowItem puts in lane 1, yet the runner
    // has to wait in the middle lane.
    EXPECT_EQ(hero->numberLaneNew, 0);
    EXPECT_FLOAT_EQ(Position().x, 0);
    // Half a second more shows that the hidden runner waits at the top and does not go on by
    // itself.
    Run(0.5f);
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);
    // The signal that the road may start. It is used up: the runner appears, play resumes and the
    // flag is false again, ready for the next bonus road.
    Modules::startBonusRoad = true;
    Frames(2);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_FALSE(hero->hideMeshBonus);
    EXPECT_FALSE(Modules::startBonusRoad);

    // A bonus box ends the road, and the way down goes on after the effect's time-out too.
    hero->RunFunctionItem(TypeItems::boxBonus, 0, false);
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);
    EXPECT_TRUE(hero->overBonusRoad);
    // The way down needs no startBonusRoad; it has to reach the play state by itself within the
    // limit.
    ASSERT_TRUE(RunUntil(5, [] { return Modules::statusGame == StatusGame::play; }));
    EXPECT_FALSE(Modules::useBonus);
    EXPECT_FALSE(hero->overBonusRoad);
    // The hoverbike was locked on entering the road and must be free again after it.
    EXPECT_TRUE(Modules::allowUseHoverbike);
    EXPECT_TRUE(Modules::runAffterDownBonus);
}

TEST_F(PowerUps, AMissionCompletesOnItsLastTokenAndALetterCountsOnlyInOrder) {
    // The last four numbers, 0, 2, 1 and 3, agree with the four values set below. The test needs
    // them to match, as the mission lives both in this string and in those fields.
    Modules::dataMissionsUse = "7;tokens;0;2;1;3";
    Modules::runItemMissions = 0;
    Modules::totalItemMissions = 2;
    Modules::indexBonusMissions = 1;  // keys
    Modules::totalBonusMissions = 3;
    Modules::totalKey = 0;
    hero->RunFunctionItem(TypeItems::missions, 0, false);
    // One token of two: the mission stays open and pays nothing yet.
    EXPECT_EQ(Modules::dataMissionsUse, "7;tokens;0;2;1;3");
    hero->RunFunctionItem(TypeItems::missions, 0, false);
    // Completion moves the string to dataMissionsOld and leaves this one empty, and the reward
    // raises the keys from 0 to 3.
    EXPECT_TRUE(Modules::dataMissionsUse.empty());
    EXPECT_EQ(Modules::dataMissionsOld, "7;tokens;0;2;1;3");
    EXPECT_EQ(Modules::totalKey, 3);
    // A token laid before the end, taken after it, completes nothing again.
    hero->RunFunctionItem(TypeItems::missions, 0, false);
    EXPECT_EQ(Modules::totalKey, 3);

    Modules::dataChallengeUse = "9;word;AB;0;5,6";
    Modules::listTextRequire = {"A", "B"};
    // With nothing collected the next letter due is the one at index 0, so the B at index 1 is
    // refused.
    Modules::listTextColect.clear();
    Modules::indexBonusChallenge = 1;  // keys
    Modules::totalBonusChallenge = 5;
    hero->valueChallenge = "B";
    hero->indexChallenge = 1;  // out of order
    hero->RunFunctionItem(TypeItems::challenge, 0, false);
    EXPECT_TRUE(Modules::listTextColect.empty());
    hero->valueChallenge = "A";
    hero->indexChallenge = 0;
    hero->RunFunctionItem(TypeItems::challenge, 0, false);
    hero->valueChallenge = "B";
    hero->indexChallenge = 1;
    hero->RunFunctionItem(TypeItems::challenge, 0, false);
    EXPECT_EQ(Modules::listTextColect, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(Modules::dataChallengeUse.empty());
    // The 3 keys of the mission plus 5 for the finished word. The refused B paid nothing and did
    // not spoil the word for later.
    EXPECT_EQ(Modules::totalKey, 8);
}

TEST_F(PowerUps, ABonusBoxOffTheBonusRoadGivesNothingAndEndsNothing) {
    // Without useBonus there is no road to end, so the box must not start the way down or leave
    // the play state.
    hero->RunFunctionItem(TypeItems::boxBonus, 0, false);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_FALSE(hero->overBonusRoad);
}

}  // namespace
}  // namespace tl::test
