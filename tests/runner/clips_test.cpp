// The runner's clips: which kinds may follow which, the clip speed and its cap, menu clips, the
// clip each move plays for each run style, and the return to the run clip when a clip ends.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/animation/clip_player.h"
#include "platform/content/content_error.h"
#include "platform/scene/object.h"
#include "runner/ItemAddHero.h"
#include "support/runner_fixture.h"

namespace tl::test {
namespace {

using Clips = RunnerFixture;

// These sets are the expected answers, kept apart from the guards they check. A kind that is
// missing here, such as runBonus, must be refused by CheckAniRunBasic.
const std::set<std::string> kRunKinds{"runNormal",     "runMagnet",      "runSkis",
                                      "runSkisMagnet", "runRocket",      "runRocketMagnet",
                                      "runCable",      "runCableMagnet", "runJumper"};
// A jump kind bars both a second jump and the return to the run.
const std::set<std::string> kJumpKinds{"jumpNormal",     "jumpMagnet",         "jumpSkis",
                                       "jumpSkisMagnet", "jumpPower",          "jumpMagnetPower",
                                       "jumpSkisPower",  "jumpSkisMagnetPower"};
// A fall kind bars the return to the run but not a jump, so the two guards differ on this family.
const std::set<std::string> kFallKinds{"fallNormal", "fallMagnet", "fallSkis", "fallSkisMagnet",
                                       "fallRocket", "fallJumper", "fallCable"};

TEST_F(Clips, GuardsJudgeEveryKindByItsFamilyAndRollsMayReturnToTheRun) {
    // The loop turns an index into both a name and a kind. Checking the count and both ends
    // catches a table that has shifted against the enum.
    ASSERT_EQ(kTypeAniRunNames.size(), 61u);
    EXPECT_EQ(kTypeAniRunNames.front(), "none");
    EXPECT_EQ(kTypeAniRunNames.back(), "dieCatch");
    for (int i = 0; i < kTypeAniRunCount; ++i) {
        const std::string name(kTypeAniRunNames[static_cast<size_t>(i)]);
        SCOPED_TRACE(name);
        // The kind is set without playing a clip, so the guards are judged on this field while no
        // flight or board flag is up.
        hero->mesAniRunNow = static_cast<TypeAniRun>(i);
        EXPECT_EQ(hero->CheckAniRunBasic(), kRunKinds.count(name) == 1);
        EXPECT_EQ(hero->CheckAniAllowReturnRun(),
                  kJumpKinds.count(name) == 0 && kFallKinds.count(name) == 0);
        EXPECT_EQ(hero->CheckAniAllowJump(), kJumpKinds.count(name) == 0);
    }
}

TEST_F(Clips, FlightsAndTheBoardBarJumpsRollsAndASecondBoard) {
    const struct {
        bool* flag;
        bool jump, roll, board;
    } cases[] = {
        {&Modules::useRocket, false, false, false}, {&Modules::useJumper, false, false, false},
        {&Modules::useCable, false, false, false},  {&Modules::useSkis, true, true, false},
        {&Modules::useMagnet, true, true, true},    {&Modules::usePower, true, true, true},
    };
    // A plain run is a kind that no guard refuses, so the answers below depend on the flags alone.
    hero->mesAniRunNow = TypeAniRun::runNormal;
    // One flag is up at a time and is lowered at the end of its row. A flight left on would bar
    // the moves in the rows after it.
    for (const auto& c : cases) {
        *c.flag = true;
        EXPECT_EQ(hero->CheckAniAllowJump(), c.jump);
        EXPECT_EQ(hero->CheckAniAllowDown(), c.roll);
        EXPECT_EQ(hero->CheckAniAllowSkis(), c.board);
        *c.flag = false;
    }
}

// The base is 3. A factor of 1 plus 0.5 gives 3.5, which a cap of 1.75 cuts to 1.75 and a cap of
// -1 lets through. A cap of 10 leaves 3 as it is.
TEST_F(Clips, ClipSpeedIsTheBaseTimesTheFactorPlusTheAdditionCappedUnlessTheCapIsMinusOne) {
    const struct {
        float speedMore, speedAdd, maxSpeed, expected;
    } cases[] = {
        {1.0f, 0.5f, 1.75f, 1.75f}, {1.0f, 0.5f, -1, 3.5f}, {0.75f, 0, -1, 2.25f},
        {1.75f, 0, -1, 5.25f},      {1.0f, 0, 10, 3.0f},
    };
    for (const auto& c : cases) {
        hero->CallAniNew("jumpNormal", TypeAniRun::jumpNormal, false, c.speedMore, c.speedAdd,
                         c.maxSpeed);
        EXPECT_FLOAT_EQ(hero->aniHero->clip("jumpNormal")->speed(), c.expected);
        EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::jumpNormal);
    }
}

TEST_F(Clips, AClipPlaysFromItsStartAndAnEmptyOneChangesNothing) {
    hero->CallAniNew("downNormal", TypeAniRun::downNormal, false, 1, 0, -1);
    // Moves the clip away from its start, so that the time of 0 below can only come from the
    // second call.
    Run(0.2f);
    hero->CallAniNew("downNormal", TypeAniRun::downNormal, false, 1, 0, -1);
    EXPECT_FLOAT_EQ(hero->aniHero->clip("downNormal")->time(), 0);

    // The call names a jump kind along with the empty clip. Storing that kind would make the
    // guards believe in a jump that isn't playing.
    hero->CallAniNew("", TypeAniRun::jumpNormal, false, 1, 0, -1);
    EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::downNormal);
    EXPECT_EQ(ClipNow(), "downNormal");
}

TEST_F(Clips, AMenuClipReportsHowLongToWaitAndWaitsForNothingAtSpeedZero) {
    const float length = hero->aniHero->length("ohNoMenu");
    const TypeAniRun before = hero->mesAniRunNow;
    // The wait is the length divided by the speed, so double speed halves it. Zero and negative
    // speeds have no such quotient and must give 0.
    EXPECT_FLOAT_EQ(hero->CallAniMenu("ohNoMenu", 2, false), length / 2);
    // Menu clips leave the run's kind alone, unlike CallAniNew, which sets it with the clip.
    EXPECT_EQ(hero->mesAniRunNow, before);
    EXPECT_EQ(hero->CallAniMenu("ohNoMenu", 0, false), 0);
    EXPECT_EQ(hero->CallAniMenu("ohNoMenu", -1, false), 0);
    EXPECT_EQ(hero->CallAniMenu("", 1, false), 0);
}

TEST_F(Clips, AMenuClipThatHasEndedStartsAgainFromItsStart) {
    // In the menu no run clip takes over when this one ends, which the check on ClipPlaying below
    // relies on.
    Modules::statusGame = StatusGame::menu;
    const float length = hero->CallAniMenu("ohNoMenu", 1, false);
    // At speed 1 the returned wait is the clip's full length, and the extra 0.1 takes the run past
    // its end.
    Run(length + 0.1f);
    ASSERT_FALSE(ClipPlaying());
    hero->CallAniMenu("ohNoMenu", 1, false);
    EXPECT_TRUE(ClipPlaying());
    EXPECT_FLOAT_EQ(hero->aniHero->clip("ohNoMenu")->time(), 0);
}

TEST_F(Clips, EveryMovePlaysTheClipOfTheRunStyle) {
    using T = TypeAniRun;
    const struct {
        T style;
        // A member pointer lets one table drive the run, jump, roll, fall and end-of-flight
        // methods. A jump in the normal style has two clips to draw from, so it couldn't be
        // compared with a single name here.
        void (HeroController::*play)();
        const char* clip;
        T kind;
    } cases[] = {
        {T::runMagnet, &HeroController::PlayRunClip, "runMagnet", T::runMagnet},
        {T::runCableMagnet, &HeroController::PlayRunClip, "runCableMagnet", T::runCableMagnet},
        {T::runJumper, &HeroController::PlayRunClip, "runJumper", T::runJumper},
        {T::runSkis, &HeroController::PlayJumpClip, "jumpSkis", T::jumpSkis},
        {T::runSkisMagnet, &HeroController::PlayRollClip, "downSkisMagnet", T::downSkisMagnet},
        {T::runMagnet, &HeroController::SetAniFalling, "fallMagnet", T::fallMagnet},
        {T::runRocket, &HeroController::PlayEndOfFlightClip, "fallRocket", T::fallRocket},
        {T::runCable, &HeroController::PlayEndOfFlightClip, "fallCable", T::fallCable},
        {T::runJumper, &HeroController::PlayEndOfFlightClip, "fallJumper", T::fallJumper},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        // typeAniRun holds the style that picks the clip, while mesAniRunNow records the kind of
        // clip that was started. The rows check that the first leads to the second.
        hero->typeAniRun = c.style;
        std::invoke(c.play, *hero);
        EXPECT_EQ(ClipNow(), c.clip);
        EXPECT_EQ(hero->mesAniRunNow, c.kind);
    }
}

TEST_F(Clips, LaneChangesLeanBothWaysForEveryStyleThatHasThem) {
    using T = TypeAniRun;
    const struct {
        T style;
        const char* left;
        const char* right;
    } cases[] = {
        {T::runNormal, "leftNormal", "rightNormal"},
        {T::runMagnet, "leftMagnet", "rightMagnet"},
        {T::runSkis, "leftSkis", "rightSkis"},
        {T::runSkisMagnet, "leftSkisMagnet", "rightSkisMagnet"},
        {T::runRocket, "leftRocket", "rightRocket"},
        {T::runRocketMagnet, "leftRocketMagnet", "rightRocketMagnet"},
        {T::runCable, "leftCable", "rightCable"},
        {T::runCableMagnet, "leftCableMagnet", "rightCableMagnet"},
    };
    for (const auto& c : cases) {
        hero->typeAniRun = c.style;
        hero->PlayLaneClip(true);
        EXPECT_EQ(ClipNow(), c.left);
        // Lane changes use a factor of 0.75 on the base of 3, which makes 2.25.
        EXPECT_FLOAT_EQ(hero->aniHero->clip(c.left)->speed(), 0.75f * 3);
        hero->PlayLaneClip(false);
        EXPECT_EQ(ClipNow(), c.right);
    }
    // The trampoline and the bonus road have no lane-change clip: the clip before plays on.
    hero->typeAniRun = T::runJumper;
    hero->PlayLaneClip(true);
    // This is the right-hand clip of the table's last row. Adding a row after it changes the name
    // expected here.
    EXPECT_EQ(ClipNow(), "rightCableMagnet");
}

TEST_F(Clips, SneakerJumpsLoopOnFootAndPlayOnceOnTheBoard) {
    Modules::usePower = true;
    const struct {
        TypeAniRun style;
        const char* clip;
        bool loop;
        // On foot the speed is twice the base of 3. On the board it is 1.75 times the base, 5.25.
        float speed;
    } cases[] = {
        {TypeAniRun::runNormal, "jumpPower", true, 6},
        {TypeAniRun::runMagnet, "jumpMagnetPower", true, 6},
        {TypeAniRun::runSkis, "jumpSkisPower", false, 5.25f},
        {TypeAniRun::runSkisMagnet, "jumpSkisMagnetPower", false, 5.25f},
    };
    for (const auto& c : cases) {
        hero->typeAniRun = c.style;
        hero->PlayJumpClip();
        EXPECT_EQ(ClipNow(), c.clip);
        // The loop setting is read from the clip after the call, since playing it is what sets it.
        EXPECT_EQ(hero->aniHero->clip(c.clip)->loop(), c.loop);
        EXPECT_FLOAT_EQ(hero->aniHero->clip(c.clip)->speed(), c.speed);
    }
}

TEST_F(Clips, RunClipsFollowTheGameSpeedUpToTheirCap) {
    // The game speed is added to the base: 3 - 1.5 = 1.5 stays under the cap, while 3 + 0.5 = 3.5
    // is held at maxSpeedAni.
    Modules::moreSpeedAni = -1.5f;
    hero->PlayRunClip();
    EXPECT_FLOAT_EQ(hero->aniHero->clip("runNormal")->speed(), 1.5f);
    Modules::moreSpeedAni = 0.5f;
    hero->PlayRunClip();
    EXPECT_FLOAT_EQ(hero->aniHero->clip("runNormal")->speed(), Modules::maxSpeedAni);
}

TEST_F(Clips, ARollThatEndsOnTheGroundReturnsToTheRunAndReplaysTheQueue) {
    hero->MoveDown(true);
    hero->addMoreMove = 2;  // a right swipe came during the roll
    ASSERT_TRUE(RunUntil(2, [&] { return !hero->isDown; }));
    // Leaves a frame for the return to the run and the replay of the queued swipe.
    Frames(1);
    EXPECT_EQ(hero->statusHero, StatusHero::run);
    EXPECT_EQ(hero->numberLaneNew, 1);
    // The queue must be emptied by the replay, or the same swipe would be carried out again after
    // the next clip.
    EXPECT_EQ(hero->addMoreMove, 0);
}

TEST_F(Clips, ARollThatEndsOverAGapStartsAFallInsteadOfTheRun) {
    hero->MoveDown(true);
    // The roll has to be under way before the ground goes, so that its end, and not its start,
    // meets the gap.
    Frames(2);
    world.destroy(*ground);
    // There is still a floor, but its top lies at -19.5, far out of reach when the roll ends.
    Block("Below", "MCG-Terrain", {0, -20, 0}, {16, 1, 40});
    ASSERT_TRUE(RunUntil(2, [&] { return !hero->isDown; }));
    // No frame has run since the roll was seen to end, so the fall must have started together with
    // that end.
    EXPECT_EQ(ClipNow(), "fallNormal");
    EXPECT_EQ(hero->statusHero, StatusHero::fall);
    EXPECT_TRUE(hero->checkFalling);
}

TEST_F(Clips, TheBonusRoadClipsEndDoesNotBringBackARunClip) {
    hero->typeAniRun = TypeAniRun::runBonus;
    hero->CallAniNew(hero->aniRunBonus, TypeAniRun::runBonus, false, 1, 0, -1);
    // At a factor of 1 the clip runs at the base speed of 3 and lasts a third of its length. The
    // extra 0.2 gives a wrong return to the run time to show.
    Run(hero->aniHero->length("runBonus") / 3 + 0.2f);
    EXPECT_EQ(ClipNow(), "runBonus");
    // The ended clip stays the current one, so both its name and its stopped state are needed to
    // show that nothing replaced or restarted it.
    EXPECT_FALSE(ClipPlaying());
}

TEST_F(Clips, AfterMountingTheBoardItsRunFollowsWithNoReplayAfterOtherClipsTheQueueReplays) {
    hero->typeAniRun = TypeAniRun::runSkis;
    hero->CallAniNew(hero->aniCallSkis, TypeAniRun::callSkis, false, 1, 0, -1);
    hero->addMoreMove = 2;
    ASSERT_TRUE(RunUntil(2, [&] { return ClipNow() == "runSkis"; }));
    // The swipe is still queued after mounting, and the lane is unchanged.
    EXPECT_EQ(hero->addMoreMove, 2);
    EXPECT_EQ(hero->numberLaneNew, 0);

    // The same queued swipe is used again: this clip also gives way to the board's run, but its
    // end replays the queue and moves the runner to lane 1.
    hero->CallAniNew(hero->aniSideLeft, TypeAniRun::seeSideLeft, false, 1, 0, -1);
    ASSERT_TRUE(RunUntil(2, [&] { return ClipNow() == "runSkis"; }));
    EXPECT_EQ(hero->numberLaneNew, 1);
}

TEST_F(Clips, TheBoardIsMountedAndRiddenClearOfTheGround) {
    Modules::totalSkis = 1;
    GameObject& boards = world.createObject("Boards");
    // The inactive parent keeps the source board itself out of play. UseSkis has to put a board on
    // the runner, which skisNow then refers to.
    boards.setActive(false);
    GameObject& board = world.instantiate(world.loadTemplate("templates/skis_001.json"), &boards);
    // The record names the bone that must turn up below as the parent of the board being ridden.
    board.addComponent<ItemAddHero>().setupItem.push_back({"N01", "BoneSkis", {}, {}, {1, 1, 1}});
    hero->mySkis = &board;
    hero->UseSkis();
    ASSERT_TRUE(hero->skisNow);
    EXPECT_EQ(hero->skisNow->parent()->name(), "BoneSkis");
    EXPECT_EQ(ClipNow(), "callSkis");
    ASSERT_TRUE(RunUntil(2, [&] { return ClipNow() == "runSkis"; }));
    // Lets the riding pose take hold before the board's height is measured against the runner's.
    Frames(2);
    // The board's deck is 0.26 deep below its top, which meets the soles.
    EXPECT_GT(hero->skisNow->transform().position().y - Position().y, 0.26f);
    hero->UseSkis();  // a second board is refused while riding
    // The one board owned was spent on the first mount, and the refused call must not take another
    // from the count.
    EXPECT_EQ(Modules::totalSkis, 0);
}

TEST_F(Clips, StylesAfterAFlightComeFromTheBoardAndMagnetFlags) {
    const struct {
        bool skis, magnet;
        TypeAniRun style;
    } cases[] = {{false, false, TypeAniRun::runNormal},
                 {false, true, TypeAniRun::runMagnet},
                 {true, false, TypeAniRun::runSkis},
                 {true, true, TypeAniRun::runSkisMagnet}};
    for (const auto& c : cases) {
        Modules::useSkis = c.skis;
        Modules::useMagnet = c.magnet;
        // Starting from a flight style in each row means that the result must come from the flags
        // and can't be left over from the row before.
        hero->typeAniRun = TypeAniRun::runRocket;
        hero->SetAniAfterFall();
        EXPECT_EQ(hero->typeAniRun, c.style);
    }
}

TEST_F(Clips, EveryClipFieldOfTheGamesRunnerPlaysAndAFaultNamesTheRunnerAndField) {
    // The runner as loaded must pass first, so that a fault found in a copy below comes from its
    // one spoilt field.
    EXPECT_FALSE(hero->FindClipFault());

    const struct {
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*spoil)(HeroController&);
        const char* field;
        const char* problem;
    } cases[] = {
        {[](HeroController& h) { h.aniDownSkis.clear(); }, "aniDownSkis", "an empty clip list"},
        {[](HeroController& h) { h.aniLeftCable.push_back("leftCabel"); }, "aniLeftCable",
         "no clip named \"leftCabel\""},
        {[](HeroController& h) { h.aniDieCatch = "dieCaught"; }, "aniDieCatch",
         "no clip named \"dieCaught\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // A copy is spoilt in each row, which keeps the fixture's runner whole for the next row
        // and for the check of both templates together.
        GameObject& copy = world.instantiate(*runner);
        copy.setName("007");
        auto& spoilt = *copy.getComponent<HeroController>();
        spoilt.idHero = "007";
        c.spoil(spoilt);
        const auto fault = spoilt.FindClipFault();
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->field, c.field);
        // The problem text may say more than the part given in the table, so it is searched and
        // not compared whole.
        EXPECT_NE(fault->problem.find(c.problem), std::string::npos) << fault->problem;
        try {
            // The sound runner comes first in the list. The error must name 007, which shows that
            // the check goes on past the first template and reports the right one.
            HeroController::CheckTemplates({runner, &copy});
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("runner \"007\""), std::string::npos);
            // The error puts the component's name before the field, while FindClipFault returns
            // the bare field name.
            EXPECT_EQ(e.field(), std::string("HeroController.") + c.field);
        }
        world.destroy(copy);
    }
}

TEST_F(Clips, AListIsDrawnFromUniformlyAndAnEmptyListGivesNoClip) {
    EXPECT_EQ(HeroController::Draw({}), "");
    const HeroController::ClipList three{"a", "b", "c"};
    // Counts by name, so a clip that is never drawn has no entry and shows up in the size check
    // below.
    std::map<std::string, int> drawn;
    for (int i = 0; i < 3000; ++i)
        ++drawn[std::string(HeroController::Draw(three))];
    ASSERT_EQ(drawn.size(), 3u);
    // With 3000 draws over three clips each count has a mean of 1000 and a standard deviation of
    // about 26. The margin of 120 is over four times that, so chance failures are rare.
    for (const auto& [clip, times] : drawn)
        EXPECT_NEAR(times, 1000, 120) << clip;

    std::set<std::string> jumps;
    // If both clips are equally likely, 40 draws miss one of them with a chance of 2 in 2 to the
    // 40th.
    for (int i = 0; i < 40; ++i) {
        hero->PlayJumpClip();
        jumps.insert(ClipNow());
    }
    // Comparing whole sets also fails on a clip from outside the normal jump's list.
    EXPECT_EQ(jumps, (std::set<std::string>{"jumpNormal", "jumpNormalStride"}));
}

TEST_F(Clips, AnEmptySingleClipPlaysNothingAndIsNoFault) {
    // This field holds one name and may be empty, whereas an empty list such as aniDownSkis is
    // reported as a fault.
    hero->aniFallNormal.clear();
    EXPECT_FALSE(hero->FindClipFault());
    // Puts a known clip and kind in place, so the fall that follows can be seen to change neither.
    hero->PlayRunClip();
    hero->SetAniFalling();
    EXPECT_EQ(ClipNow(), "runNormal");
    EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::runNormal);
}

}  // namespace
}  // namespace tl::test
