// The first-run guide: each expected move at its step moves the guide on with the next text
// and arrow; other moves work without moving it; the hoverboard ends it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/SaveLoadData.h"
#include "localization/AllLanguages.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"
#include "support/runner_fixture.h"

namespace tl::test {
namespace {

// Adds a small guide panel to the runner's world and starts the guide at step 0, where a left move
// is expected. The base set-up has to run first, because the panel objects are created in its
// world and the runner's speed is changed afterwards.
class Guide : public RunnerFixture {
  protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        panel = &world.createObject("panelGameGuide");
        text = &world.createObject("TextGuide", panel).addComponent<Text>();
        arrow = &world.createObject("ArrowGuide", panel);
        icon = &world.createObject("IconItemBuy", panel);
        // Hidden at the start so that the head-start test can see the guide bring it up.
        icon->setActive(false);
        Modules::panelGameGuide = panel;
        Modules::gameGuide = "YES";
        Modules::stepGuide = 0;
        // A high sideways speed keeps the lane changes short within the waits below.
        hero->speedMoveLeftRight = 50;
    }
    // Does a move and waits until the runner is free again.
    void Move(void (HeroController::*move)(bool)) {
        // All four conditions matter: a jump or roll asked while another is under way is stored
        // for later and not done at once. The assertion here leaves only this helper, so after a
        // timeout the calling test carries on and reports its own failures too.
        std::invoke(move, *hero, true);
        ASSERT_TRUE(RunUntil(3, [&] {
            return hero->doneMoveLeftRight && hero->doneJumpHero && !hero->isDown &&
                   hero->statusHero == StatusHero::run;
        }));
    }
    // The first text of an entry is the English one; the entry must not be empty.
    static std::string English(const AllLanguages::Texts& entry) { return entry.front(); }

    GameObject* panel = nullptr;
    Text* text = nullptr;
    GameObject* arrow = nullptr;
    GameObject* icon = nullptr;
};

// The rows depend on their order, since each move is the one expected at the step the row before
// has reached. The text is the instruction for the following move, so MoveLeft brings up the
// swipe-right text.
TEST_F(Guide, EachExpectedMoveShowsTheNextInstructionAndTurnsTheArrow) {
    const AllLanguages& texts = AllLanguages::get();
    const struct {
        void (HeroController::*move)(bool);
        const AllLanguages::Texts* next;
        float arrowDegrees;  // -1: hidden
    } steps[] = {
        {&HeroController::MoveLeft, &texts.playSwipeRight, 180},
        {&HeroController::MoveRight, &texts.playSwipeUp, 270},
        {&HeroController::MoveUp, &texts.playSwipeDown, 90},
        {&HeroController::MoveDown, &texts.playUseHoverboard, -1},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Move(steps[i].move);
        EXPECT_EQ(Modules::stepGuide, i + 1);
        EXPECT_EQ(text->text(), English(*steps[i].next));
        EXPECT_EQ(arrow->activeSelf(), steps[i].arrowDegrees >= 0);
        if (steps[i].arrowDegrees >= 0) {
            const float z = arrow->transform().localEulerAngles().z;
            // The angle may be reported as negative, so it is brought into 0 to 360 first: -90
            // becomes 270.
            EXPECT_NEAR(std::fmod(z + 360, 360.0f), steps[i].arrowDegrees, 0.01f);
        }
    }
}

TEST_F(Guide, EveryRunInTheGuideStartsAtSwipeLeftWithTheArrowPointingLeft) {
    // Goes through the whole guide so that the arrow is hidden and was last turned to 90. The
    // first step must then both show it again and turn it back to 0.
    Move(&HeroController::MoveLeft);
    Move(&HeroController::MoveRight);
    Move(&HeroController::MoveUp);
    Move(&HeroController::MoveDown);
    ASSERT_FALSE(arrow->activeSelf());
    HeroController::ShowFirstGuideStep();
    EXPECT_EQ(text->text(), English(AllLanguages::get().playSwipeLeft));
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_NEAR(arrow->transform().localEulerAngles().z, 0, 0.01f);
}

// Step 0 expects a left move. The jump and the move right are carried out but leave the step at 0;
// the later move left advances it, although it starts from lane 1 and not from the middle.
TEST_F(Guide, AMoveAtAnotherStepWorksWithoutMovingTheGuideOnAndEdgeMovesAreRefused) {
    Move(&HeroController::MoveUp);
    EXPECT_EQ(Modules::stepGuide, 0);
    Move(&HeroController::MoveRight);
    EXPECT_EQ(Modules::stepGuide, 0);
    EXPECT_EQ(hero->numberLaneOld, 1);
    // Called directly and not through Move, whose wait would hide a lane change that had started.
    // From the outer lane doneMoveLeftRight must stay true at once.
    hero->MoveRight(true);
    EXPECT_TRUE(hero->doneMoveLeftRight);
    Move(&HeroController::MoveLeft);
    EXPECT_EQ(Modules::stepGuide, 1);
}

TEST_F(Guide, TheHoverboardOnlyMountsAtTheLastStepAndThenEndsTheGuide) {
    hero->UseSkis();
    EXPECT_FALSE(Modules::useSkis);
    // Jumps straight to the last step instead of playing the four moves. The call before this, at
    // step 0, must have been refused.
    Modules::stepGuide = 4;
    hero->UseSkis();
    EXPECT_TRUE(Modules::useSkis);
    EXPECT_EQ(Modules::stepGuide, 5);
    EXPECT_EQ(Modules::gameGuide, "NO");
    // The end of the guide is written to the saved data as well as to the variable in memory.
    EXPECT_EQ(SaveLoadData::LoadData("SaveGameGuide", true), "NO");
    EXPECT_EQ(text->text(), English(AllLanguages::get().playBeginMove));
    EXPECT_EQ(hero->typeAniRun, TypeAniRun::runSkis);
    EXPECT_EQ(ClipNow(), "callSkis");
    EXPECT_EQ(Modules::totalSkis, 4);
    // The closing text stays up for a while, so the panel is checked after a wait and not right
    // after mounting.
    Run(1.1f);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Guide, WithAHeadStartInStockTheGuidePointsAtItsButtonInstead) {
    Modules::totalHeadStart = 1;
    // Locked first, so that the test can see the guide itself unlock the head start. The
    // hoverboard still mounts, but the guide stays on, because its last instruction is now the
    // head-start button.
    Modules::SetAllowHoverbike(false);
    Modules::stepGuide = 4;
    hero->UseSkis();
    EXPECT_EQ(Modules::gameGuide, "YES");
    EXPECT_TRUE(Modules::allowUseHoverbike);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(text->text(), English(AllLanguages::get().playUseHoverbike));
    EXPECT_TRUE(Modules::useSkis);
}

}  // namespace
}  // namespace tl::test
