// Touch gestures on the main page: swipe thresholds from the sensitivity setting scaled to the
// screen, one swipe per touch, the double tap, the stopped clock, and keys and the pad reaching
// the same runner operations.

#include <gtest/gtest.h>

#include <string>

#include "runner/HeroController.h"
#include "support/page_fixture.h"

namespace tl::test {
namespace {

class Gestures : public PageFixture {
  protected:
    void SetUp() override {
        PageFixture::SetUp();
        input->setScreenSize(1080, 1920);
        Open();
        Frames(1);
        Modules::gameGuide = "NO";
        Modules::statusGame = StatusGame::play;
        hero = HeroController::Active();
        ASSERT_NE(hero, nullptr);
    }
    // The move the runner started since its last restart, then a fresh restart.
    std::string Taken() {
        std::string move;
        if (hero->numberLaneNew < 0)
            move = "left";
        else if (hero->numberLaneNew > 0)
            move = "right";
        else if (!hero->doneJumpHero && !hero->isDown)
            move = "up";
        else if (hero->isDown)
            move = "down";
        hero->ReStart();
        return move;
    }
    // A drag of (dx, dy) screen pixels from the middle of the screen.
    std::string Drag(float dx, float dy) {
        page->InputButtonDown({540, 960});
        page->InputButtonStay({540 + dx, 960 + dy});
        page->InputButtonUp();
        return Taken();
    }
    void PassTime(float seconds) { Run(seconds); }

    HeroController* hero = nullptr;
};

TEST_F(Gestures, ThresholdsFollowTheSensitivityInReferencePixels) {
    const struct {
        int sensitivity;
        float threshold;
    } cases[] = {{0, 60}, {60, 48}, {100, 40}, {50, 50}, {55, 49}, {45, 51}, {47, 51}, {53, 49}};
    for (const auto& c : cases) {
        Modules::valueSensitivity = c.sensitivity;
        Modules::UpdateValueSensitivity();
        EXPECT_EQ(page->minSwipeDistX, c.threshold) << c.sensitivity;
        EXPECT_EQ(page->minSwipeDistY, c.threshold) << c.sensitivity;
    }
}

TEST_F(Gestures, SwipesAreClassifiedOnATallScreenAtTheDefaultSensitivity) {
    // 48 reference pixels: more than 108 screen pixels across and 115.2 along.
    const struct {
        float dx, dy;
        const char* move;
    } cases[] = {
        {109, 0, "right"}, {-109, 0, "left"},    {108, 0, ""},        {-108, 20, ""},
        {0, 116, "up"},    {0, -116, "down"},    {0, 115.2f, ""},     {30, -115, ""},
        {120, 120, "up"},  {-130, -130, "down"}, {200, 150, "right"}, {150, -200, "down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        EXPECT_EQ(Drag(c.dx, c.dy), c.move);
    }
}

TEST_F(Gestures, ASensitivityChangeTakesEffectAtOnce) {
    EXPECT_EQ(Drag(100, 0), "");
    Modules::valueSensitivity = 100;  // 40 reference pixels: 90 screen pixels
    Modules::UpdateValueSensitivity();
    EXPECT_EQ(Drag(100, 0), "right");
}

TEST_F(Gestures, ATouchSwipesOnceWhateverItDoesAfterAndAReleaseRearmsIt) {
    page->InputButtonDown({540, 960});
    page->InputButtonStay({600, 960});
    EXPECT_EQ(Taken(), "");
    page->InputButtonStay({300, 960});
    EXPECT_EQ(page->oldSwipe, "left");
    EXPECT_FALSE(page->firstSwipe);
    EXPECT_EQ(Taken(), "left");
    page->InputButtonStay({300, 1500});
    EXPECT_EQ(Taken(), "");
    page->InputButtonUp();
    EXPECT_EQ(page->oldSwipe, "");
    page->InputButtonStay({300, 300});
    EXPECT_EQ(Taken(), "");
}

TEST_F(Gestures, TwoTapsCloseInPlaceAndTimeMountTheBoardOnce) {
    // The radius is 10 reference pixels: 22.5 screen pixels on this screen.
    const struct {
        float secondTapAfter;
        float apart;
        bool mounts;
    } cases[] = {{0.1f, 22, true}, {0.2f, 0, true}, {0.1f, 23, false}, {0.3f, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.secondTapAfter) + " s, " + std::to_string(c.apart));
        Modules::useSkis = false;
        Modules::totalSkis = 5;
        page->ResetDoubleTap();
        page->InputButtonDown({500, 500});
        PassTime(c.secondTapAfter);
        page->InputButtonDown({500 + c.apart, 500});
        EXPECT_EQ(Modules::useSkis, c.mounts);
        EXPECT_EQ(Modules::totalSkis, c.mounts ? 4 : 5);
    }
}

TEST_F(Gestures, AThirdQuickTapStartsANewPairAndAnOldResetNeverShortensIt) {
    page->InputButtonDown({500, 500});
    PassTime(0.1f);
    page->InputButtonDown({500, 500});  // the pair: the board
    EXPECT_EQ(page->oldTap, (Vec2{-1000, -1000}));
    page->InputButtonDown({500, 500});  // a new first tap
    EXPECT_EQ(page->oldTap, (Vec2{500, 500}));

    // A first tap far away, then 0.2 s later another first tap: the first one's reset would
    // clear the second tap after 0.05 s.
    page->InputButtonDown({100, 100});
    PassTime(0.2f);
    page->InputButtonDown({900, 900});
    PassTime(0.15f);
    EXPECT_EQ(page->oldTap, (Vec2{900, 900}));
    PassTime(0.15f);
    EXPECT_EQ(page->oldTap, (Vec2{-1000, -1000}));
}

TEST_F(Gestures, TouchesKeysAndThePadReachTheRunnerThroughTheFrame) {
    // Window coordinates: y grows downwards; the drag goes up the screen.
    input->pointerDown(540, 1000);
    Frames(1);
    input->pointerMove(540, 800);
    Frames(1);
    input->pointerUp(540, 800);
    Frames(1);
    EXPECT_EQ(Taken(), "up");

    const struct {
        Key key;
        const char* move;
    } keys[] = {{Key::a, "left"}, {Key::right, "right"}, {Key::space, "up"}, {Key::s, "down"}};
    for (const auto& k : keys) {
        input->key(k.key);
        Frames(1);
        EXPECT_EQ(Taken(), k.move);
    }
    input->gamepadButton(GamepadButton::dpadLeft);
    Frames(1);
    EXPECT_EQ(Taken(), "left");

    input->key(Key::tab);
    Frames(1);
    EXPECT_TRUE(Modules::useSkis);
}

TEST_F(Gestures, WhileTheClockIsStoppedEveryFrameReleasesTheTouch) {
    page->InputButtonDown({540, 960});
    EXPECT_TRUE(page->firstSwipe);
    world.time().timeScale = 0;
    Frames(1);
    EXPECT_FALSE(page->firstSwipe);
    page->InputButtonStay({540, 600});
    world.time().timeScale = 1;
    EXPECT_EQ(Taken(), "");
}

}  // namespace
}  // namespace tl::test
