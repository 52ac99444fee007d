/*
 * Checks the parsing, timing and reset rules of the state block, mostly with tables of inputs and
 * expected results. The block is static and outlives each test, so state changed by one test could
 * leak into the next. Tests without a fixture put back what they change, while those on
 * CoreFixture rely on its SetUp and TearDown. The reset tests first fill the fields with values
 * that differ from the expected ones, so that a field the reset forgets shows up. One of them also
 * builds a small scene to follow what ResetGame does to the panels.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/Modules.h"
#include "core_fixture.h"
#include "platform/base/random.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/ButtonItemBuy.h"
#include "run/PanelShowUseItem.h"

namespace {

// Each character turns the result into result * 10 + (code - 48), with no check that it is a
// digit. So "1a" gives 10 + 49 = 59, and a leading '-' counts as -3, which makes "-5" equal to -30
// + 5. A long text after '-' keeps growing downwards and stops at the lowest int.
TEST(ModulesRules, IntParseFastIsDigitByDigitAndSaturates) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"", 0},
        {"0", 0},
        {"0042", 42},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},  // saturates instead of wrapping
        {"99999999999999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
        {"1a", 59},   // 'a' adds its code minus 48
        {"-5", -25},  // no sign handling: ('-' - 48) * 10 + 5
    };
    for (const Case& c : cases)
        EXPECT_EQ(Modules::IntParseFast(c.text), c.value) << c.text;
}

// The first table fits a step of 0.02 s, which is 50 steps a second. Whole results such as 350 for
// 7 s must not gain a step through float rounding, although partial steps are rounded up.
TEST(ModulesRules, SecondsToPhysicsSteps) {
    const std::pair<int, int> cases[] = {{3, 150}, {1, 50}, {0, 0}, {7, 350}, {100, 5000}};
    for (const auto& [seconds, steps] : cases) {
        EXPECT_EQ(Modules::SecondsToTimePerFrame(seconds), steps) << seconds;
    }
    // The step length is shared by the whole program, so it is put back before the later checks. A
    // failed EXPECT does not leave the function, so the restoring line is still reached.
    const float saved = Modules::physicsStepLength;
    Modules::physicsStepLength = 0.3f;
    EXPECT_EQ(Modules::SecondsToTimePerFrame(1), 4);  // 3.33 steps, rounded up
    // 3 / 0.3 is a whole number of steps, so rounding up must leave it at 10 and not make it 11.
    EXPECT_EQ(Modules::SecondsToTimePerFrame(3), 10);
    Modules::physicsStepLength = saved;
    // Beyond the int range the count saturates instead of overflowing.
    EXPECT_EQ(Modules::SecondsToTimePerFrame(INT_MAX), INT_MAX);
    // The lower end is clamped too: at 50 steps a second the true count would be about -107
    // billion.
    EXPECT_EQ(Modules::SecondsToTimePerFrame(INT_MIN), INT_MIN);
}

// The expected ranges fit an upgrade that adds 3 per level to both ends. Level 2 lifts {5, 10} to
// {11, 16}, level 10 lifts it to {35, 40}, and level 10 lifts the {10, 12} of timeUseSkis to {40,
// 42}.
TEST(ModulesRules, PowerUpDurationsByItemAndLevel) {
    Modules::RestoreInitialValues();
    Modules::levelUpgradePower = 2;
    Modules::levelUpgradeMagnet = 10;
    Modules::levelUpgradeSkis = 10;
    struct Case {
        TypeItems item;
        Pair range;
    };
    // Jetpack, xpoint and hoverbike show the plain {5, 10} because their levels are not raised
    // here. Trampoline and coin share the hoverboard's range instead of giving an empty one.
    const Case cases[] = {
        {TypeItems::sneaker, {11, 16}},    {TypeItems::magnet, {35, 40}},
        {TypeItems::jetpack, {5, 10}},     {TypeItems::xpoint, {5, 10}},
        {TypeItems::hoverbike, {5, 10}},   {TypeItems::hoverboard, {40, 42}},
        {TypeItems::trampoline, {40, 42}}, {TypeItems::coin, {40, 42}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Modules::GetTimeItemUse(c.item), c.range) << static_cast<int>(c.item);
    }
    Modules::RestoreInitialValues();
}

// There is one piece more than there are separators, so the three in "a;;b;" give four pieces.
// Dropping empty ones would shift the later fields of a record to the wrong positions.
TEST(ModulesRules, SplitKeepsEmptyPieces) {
    EXPECT_EQ(Modules::Split("001", ';'), std::vector<std::string>{"001"});
    EXPECT_EQ(Modules::Split("a;;b;", ';'), (std::vector<std::string>{"a", "", "b", ""}));
}

using ModulesReset = CoreFixture;

// A record read again sets the counters; a rejected one clears them with the record, so no
// counter of an earlier mission or challenge stays behind; an empty one (none in progress)
// leaves them alone.
TEST_F(ModulesReset, MissionRecords) {
    struct Case {
        const char* record;
        std::vector<int> counters;  // item kind, how many, progress, reward kind, reward amount
        bool kept;
    };
    // Counting from 0, fields 2 to 5 of the record become item kind, amount needed, reward kind
    // and reward amount, while progress restarts at 0. Six fields are the minimum: a seventh is
    // ignored, and five reject the record.
    const Case cases[] = {
        {"12;Collect;3;25;1;500", {3, 25, 0, 1, 500}, true},
        {"12;Collect;3;25;1;500;extra", {3, 25, 0, 1, 500}, true},
        {"12;Collect;3;25;1", {0, 0, 0, 0, 0}, false},  // too few fields: no mission
        {"junk", {0, 0, 0, 0, 0}, false},
        {"", {5, 6, 9, 7, 8}, false},
    };
    for (const Case& c : cases) {
        // Five different non-zero values make both a counter left behind and two swapped counters
        // visible.
        Modules::indexItemMissions = 5;
        Modules::totalItemMissions = 6;
        Modules::indexBonusMissions = 7;
        Modules::totalBonusMissions = 8;
        Modules::runItemMissions = 9;
        Modules::dataMissionsUse = c.record;
        Modules::ResetMissions();
        EXPECT_EQ((std::vector<int>{Modules::indexItemMissions, Modules::totalItemMissions,
                                    Modules::runItemMissions, Modules::indexBonusMissions,
                                    Modules::totalBonusMissions}),
                  c.counters)
            << c.record;
        // A rejected record is itself emptied, so later code sees no mission in progress. In the
        // last row it was empty from the start.
        EXPECT_EQ(!Modules::dataMissionsUse.empty(), c.kept) << c.record;
    }
}

TEST_F(ModulesReset, ChallengeRecords) {
    const std::vector<std::string> stale{"X"};
    struct Case {
        const char* record;
        std::vector<std::string> letters;
        std::vector<std::string> collected;
        int bonusKind;
        int lowest, highest;  // range of the reward amount
        bool kept;
    };
    // Field 2 is split into single letters, field 3 is the reward kind, and field 4 holds the
    // bounds "a,b" of a random amount. The upper bound is excluded, so "100,200" gives 100 to 199,
    // and the collected letters start empty.
    const Case cases[] = {
        {"4;Word;RUN;2;100,200", {"R", "U", "N"}, {}, 2, 100, 199, true},
        {"4;Word;GO;1;50,50", {"G", "O"}, {}, 1, 50, 50, true},  // b <= a gives a
        {"4;Word;GO;1;80,20", {"G", "O"}, {}, 1, 80, 80, true},
        {"4;Word;GO;1;100", {}, {}, 0, 0, 0, false},  // no ",": no challenge
        {"4;Word;GO;1", {}, {}, 0, 0, 0, false},      // too few fields
        {"", stale, stale, 3, 40, 40, false},
    };
    // A fixed seed makes the drawn amount the same in each run, while the checks still accept any
    // amount within the row's range.
    tl::Random::seed(7);
    for (const Case& c : cases) {
        Modules::listTextRequire = stale;
        Modules::listTextColect = stale;
        Modules::indexBonusChallenge = 3;
        Modules::totalBonusChallenge = 40;
        Modules::dataChallengeUse = c.record;
        Modules::ResetChallenge();
        EXPECT_EQ(Modules::listTextRequire, c.letters) << c.record;
        EXPECT_EQ(Modules::listTextColect, c.collected) << c.record;
        EXPECT_EQ(Modules::indexBonusChallenge, c.bonusKind) << c.record;
        EXPECT_GE(Modules::totalBonusChallenge, c.lowest) << c.record;
        EXPECT_LE(Modules::totalBonusChallenge, c.highest) << c.record;
        EXPECT_EQ(!Modules::dataChallengeUse.empty(), c.kept) << c.record;
    }
}

// The reset has two sides: fields of the run go back to their starting values, and panels already
// in the scene are hidden, rewound or emptied. Saved progress and fixed scenery must survive both.
TEST_F(ModulesReset, ResetGamePutsTheRunBackAndClearsItsPanels) {
    tl::World world;
    tl::GameObject& root = world.createObject("MainGame");
    auto panel = [&](const char* name) -> tl::GameObject& {
        return world.createObject(name, &root);
    };
    tl::GameObject& crack = panel("panelCrackGlass");
    tl::GameObject& bonus = panel("panelBonus");
    tl::GameObject& guide = panel("panelGameGuide");
    // Only the guide panel is handed to Modules below, so ResetGame has to reach this text, the
    // arrow and the icon through the panel. Renaming one of them here would break that link.
    tl::GameObject& guideText = world.createObject("TextGuide", &guide);
    tl::GameObject& arrow = world.createObject("ArrowGuide", &guide);
    tl::GameObject& itemIcon = world.createObject("IconItemBuy", &guide);
    tl::Text& guideLabel = guideText.addComponent<tl::Text>();
    guideLabel.setText("Jump");
    const tl::UiImage& itemImage = itemIcon.addComponent<tl::UiImage>();
    // Together with the text "Jump" and the turned arrow, this leaves the guide as if stopped at a
    // later step; the reset must return it to the first one.
    guideText.setActive(false);
    arrow.transform().setLocalEulerAngles({0, 0, 90});
    tl::GameObject& buttons = panel("containButtonBuy");
    tl::GameObject& timers = panel("containMesItems");
    for (int i = 0; i < 3; ++i)
        world.createObject("button", &buttons).addComponent<ButtonItemBuy>();
    world.createObject("timer", &timers).addComponent<PanelShowUseItem>();
    // The floors the stacks rest on are the scene's and stay.
    world.createObject("Floor", &buttons);
    world.createObject("Floor", &timers);
    Modules::panelCrackGlass = &crack;
    Modules::panelBonus = &bonus;
    Modules::panelGameGuide = &guide;
    Modules::containButtonBuy = &buttons;
    Modules::containMesItems = &timers;
    // The handle watches one button without keeping it alive, so it can show later that the button
    // was destroyed.
    tl::Handle<tl::GameObject> firstButton = &buttons.child(0);

    Modules::statusGame = StatusGame::over;
    Modules::speedGame = 1.4f;
    Modules::coinPlayer = 88;
    Modules::scorePlayer = 999;
    Modules::xPointPlayer = 6;
    Modules::useMagnet = Modules::useBonus = true;
    Modules::allowUseHoverbike = false;
    Modules::distanceEnemy = 2;
    Modules::timeSaveMe = 3;
    Modules::pitchCoin = 0.8f;
    Modules::stepGuide = 4;
    Modules::startViewOnline = true;
    Modules::getPointFirst = true;
    Modules::totalCoin = 50;  // saved progress is not the run's

    Modules::ResetGame();
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    EXPECT_FLOAT_EQ(Modules::speedGame, 0.78f);
    EXPECT_EQ(Modules::coinPlayer, 0);
    EXPECT_EQ(Modules::scorePlayer, 0.0f);
    EXPECT_EQ(Modules::xPointPlayer, 1);
    EXPECT_FALSE(Modules::useMagnet || Modules::useBonus);
    EXPECT_TRUE(Modules::allowUseHoverbike);
    EXPECT_EQ(Modules::distanceEnemy, 1);
    EXPECT_EQ(Modules::timeSaveMe, 0);
    EXPECT_FLOAT_EQ(Modules::pitchCoin, 0.95f);
    EXPECT_EQ(Modules::stepGuide, 0);
    EXPECT_FALSE(Modules::startViewOnline);
    EXPECT_FALSE(Modules::getPointFirst);
    EXPECT_EQ(Modules::totalCoin, 50);

    EXPECT_FALSE(crack.activeSelf());
    EXPECT_FALSE(bonus.activeSelf());
    EXPECT_TRUE(guideText.activeSelf());
    EXPECT_EQ(arrow.transform().localRotation(), tl::Quat::identity());
    EXPECT_EQ(guideLabel.text(), "Swipe left");
    EXPECT_FALSE(itemImage.enabled());
    EXPECT_FALSE(firstButton);  // the booster buttons are gone
    // The handle is empty straight after the reset, but the child counts are read only once a
    // frame has run and the removed objects have left their containers.
    world.step(1.0f / 60);
    ASSERT_EQ(buttons.childCount(), 1);
    EXPECT_EQ(buttons.child(0).name(), "Floor");
    ASSERT_EQ(timers.childCount(), 1);
    EXPECT_EQ(timers.child(0).name(), "Floor");
}

// No panel is assigned here, so ResetGame must pass over the scene work without using a missing
// object and still reset the counters.
TEST_F(ModulesReset, ResetGameWithoutASceneTouchesOnlyTheState) {
    Modules::coinPlayer = 5;
    Modules::ResetGame();
    EXPECT_EQ(Modules::coinPlayer, 0);
}

// The block starts with the hoverbike allowed, so the first call repeats the current value and
// only the second one changes it.
TEST_F(ModulesReset, HoverbikeLockWithTheSameValueChangesNothing) {
    EXPECT_TRUE(Modules::allowUseHoverbike);
    Modules::SetAllowHoverbike(true);
    EXPECT_TRUE(Modules::allowUseHoverbike);
    Modules::SetAllowHoverbike(false);
    EXPECT_FALSE(Modules::allowUseHoverbike);
}

// One or more fields stand for each kind of state: progress, settings, run, pairs, lists, names
// and links. The values here are those of the block itself, so totalKey is 10, whereas loading an
// empty store makes it 0.
TEST(ModulesBlock, RestoreInitialValuesCoversEveryGroup) {
    Modules::totalKey = 1;
    Modules::valueSensitivity = 2;
    Modules::speedGame = 3;
    Modules::timeUseSkis = {0, 0};
    Modules::KTCScenes = {1, 1};
    Modules::listTextRequire = {"A"};
    Modules::fbName = "x";
    // The address is not read back directly; linkGetMissions, which is built from it, shows
    // whether the restore also rebuilt the links.
    Modules::SetServerAddress("http://example.test/");
    Modules::minPitchCoin = 0;
    // This is both the call under test and the cleanup, since no fixture restores the block after
    // this test.
    Modules::RestoreInitialValues();
    EXPECT_EQ(Modules::totalKey, 10);
    EXPECT_EQ(Modules::valueSensitivity, 60);
    EXPECT_FLOAT_EQ(Modules::speedGame, 0.78f);
    EXPECT_EQ(Modules::timeUseSkis, (Pair{10, 12}));
    EXPECT_EQ(Modules::KTCScenes, (Pair{480, 800}));
    EXPECT_TRUE(Modules::listTextRequire.empty());
    EXPECT_EQ(Modules::fbName, "Null");
    EXPECT_EQ(Modules::linkGetMissions, "https://score.tramloop.example/GetMissions.php");
    EXPECT_FLOAT_EQ(Modules::minPitchCoin, 0.75f);
}

}  // namespace
