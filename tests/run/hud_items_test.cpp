// The run's booster buttons and power-up timer panels: which slot a new panel takes, a panel
// restarted instead of doubled, the column that closes up when a panel goes, when a timer counts,
// a crash that clears the panels, and what a booster tap does in and out of the guide.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/Modules.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_dir.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/ButtonItemBuy.h"
#include "run/PanelShowUseItem.h"

namespace tl::test {
namespace {

// Opens power-up panels and taps booster buttons against the static state in Modules, then reads
// the result from the live panels and the counts. SetUp gives Modules a container and one inactive
// template for each column; SetPanelShowItem then opens panels, and Panel and Slots find them
// through PanelShowUseItem::Panels(). Steps lets time pass. The state is shared by the whole
// process, so SetUp and TearDown both reset it, and tests that loop over cases put back what the
// case before changed.
class HudItems : public ::testing::Test {
  protected:
    void SetUp() override {
        SettingsStore::openCurrent(dir.path());
        Modules::RestoreInitialValues();
        Modules::statusGame = StatusGame::play;
        Modules::gameGuide = "NO";
        // Without boosters both columns are open to panels; a test that wants the left one
        // occupied sets totalHeadStart itself.
        Modules::totalHeadStart = Modules::totalScoreBooster = 0;
        Modules::containMesItems = &world.createObject("containMesItems");
        Modules::panelShowEatItemsLeft = &Template("Left", -166);
        Modules::panelShowEatItemsRight = &Template("Right", 166);
    }
    void TearDown() override {
        Modules::RestoreInitialValues();
        SettingsStore::setCurrent(nullptr);
    }
    // The tests look up the children RunTime and Number by these names on the opened panels, and x
    // is the column's position: -166 on the left, 166 on the right.
    GameObject& Template(const char* name, float x) {
        GameObject& panel = world.createObject(name);
        panel.setActive(false);
        panel.transform().setLocalPosition({x, 0, 0});
        world.createObject("Icon", &panel).addComponent<UiImage>();
        world.createObject("RunTime", &panel).addComponent<UiImage>();
        world.createObject("Number", &panel).addComponent<Text>();
        return panel;
    }
    // Null means that no panel of this kind is left, which the closing tests rely on.
    PanelShowUseItem* Panel(TypeItems kind) const {
        for (PanelShowUseItem* panel : PanelShowUseItem::Panels()) {
            if (panel->codeItemNow == kind)
                return panel;
        }
        return nullptr;
    }
    // The slots come in the order of Panels(), so comparing with a list checks the order of the
    // panels as well as their places.
    std::vector<int> Slots() const {
        std::vector<int> slots;
        for (const PanelShowUseItem* panel : PanelShowUseItem::Panels())
            slots.push_back(panel->numberSlot);
        return slots;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            world.step(0.02f);
    }

    // Members are destroyed in reverse order, so the world goes first, while the directory still
    // exists.
    TempDir dir;
    World world;
};

TEST_F(HudItems, NewPanelsTakeTheFirstFreeSlotOfTheColumnTheBoostersLeave) {
    const struct {
        const char* what;
        int headStarts;
        std::vector<TypeItems> kinds;
        std::vector<int> slots;
    } cases[] = {
        {"no boosters: both columns",
         0,
         {TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint},
         {0, 1, 2}},
        {"boosters own the left column",
         1,
         {TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint},
         {1, 3, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Modules::totalHeadStart = c.headStarts;
        for (const TypeItems kind : c.kinds)
            Modules::SetPanelShowItem(kind, nullptr);
        // Even slots are the left column and odd slots the right one, so with a booster held the
        // same three panels take 1, 3 and 5 instead of 0, 1 and 2.
        EXPECT_EQ(Slots(), c.slots);
        // The next case, and the placement checks after the loop, count on empty columns.
        for (PanelShowUseItem* panel : PanelShowUseItem::Panels())
            world.destroy(panel->gameObject());
    }
    // The left column starts at its template, the right one at its own; rows are 60 apart.
    Modules::totalHeadStart = 0;
    Modules::SetPanelShowItem(TypeItems::sneaker, nullptr);
    Modules::SetPanelShowItem(TypeItems::magnet, nullptr);
    Modules::SetPanelShowItem(TypeItems::xpoint, nullptr);
    EXPECT_EQ(Panel(TypeItems::magnet)->transform().localPosition(), (Vec3{166, 0, 0}));
    // Slot 2 is the second row of the left column: x stays at -166 and y rises by one row, 60. The
    // magnet in slot 1 is in the first row on the right, at y 0.
    EXPECT_EQ(Panel(TypeItems::xpoint)->transform().localPosition(), (Vec3{-166, 60, 0}));
}

TEST_F(HudItems, TheSamePowerUpAgainRestartsItsPanelAndTheBoardsShowWhatIsLeft) {
    Modules::totalSkis = 4;
    Modules::SetPanelShowItem(TypeItems::hoverboard, nullptr);
    // The timer has to leave zero first, or the zero at the end would not prove a restart.
    Steps(10);
    PanelShowUseItem* panel = Panel(TypeItems::hoverboard);
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->runTimeCool, 0);
    // One fewer than the four boards held.
    EXPECT_EQ(panel->gameObject().findChild("Number")->getComponent<Text>()->text(), "3");
    Modules::SetPanelShowItem(TypeItems::hoverboard, nullptr);
    // With still one panel in the list, the pointer taken before the second call is the restarted
    // panel.
    EXPECT_EQ(PanelShowUseItem::Panels().size(), 1u);
    EXPECT_EQ(panel->runTimeCool, 0);
}

TEST_F(HudItems, AClosingPanelLetsThePanelsAboveItInItsColumnMoveDown) {
    Modules::totalHeadStart = 0;
    for (const TypeItems kind : {TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint,
                                 TypeItems::hoverboard, TypeItems::jetpack, TypeItems::hoverbike})
        Modules::SetPanelShowItem(kind, nullptr);
    ASSERT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Slot 1, the right column, ended in the frame it opened: it still closes.
    Panel(TypeItems::magnet)->RemovePanel(false);
    // Half a second (25 steps of 0.02 s) for the panel to go and its column to close up.
    Steps(25);
    EXPECT_EQ(Panel(TypeItems::magnet), nullptr);
    // Only the odd slots move, each down by one row, which is two slots: 3 becomes 1 and 5 becomes
    // 3. The left column keeps 0, 2 and 4.
    EXPECT_EQ(Panel(TypeItems::hoverboard)->numberSlot, 1);
    EXPECT_EQ(Panel(TypeItems::hoverbike)->numberSlot, 3);
    EXPECT_EQ(Panel(TypeItems::sneaker)->numberSlot, 0);
    EXPECT_EQ(Panel(TypeItems::xpoint)->numberSlot, 2);
    EXPECT_EQ(Panel(TypeItems::jetpack)->numberSlot, 4);
    // A new panel fills the gap left at the top of the right column.
    Modules::SetPanelShowItem(TypeItems::magnet, nullptr);
    // Slots 0 to 4 are taken after the move, so 5 is the first free one.
    EXPECT_EQ(Panel(TypeItems::magnet)->numberSlot, 5);
}

TEST_F(HudItems, FlightTimersAlwaysCountAndTheOthersOnlyInPlayOnTheGround) {
    const struct {
        const char* what;
        TypeItems kind;
        std::function<void()> set;
        bool counts;
    } cases[] = {
        {"the magnet in play", TypeItems::magnet, [] {}, true},
        {"the magnet under the jetpack", TypeItems::magnet, [] { Modules::useRocket = true; },
         false},
        {"sneakers on the trampoline", TypeItems::sneaker, [] { Modules::useJumper = true; },
         false},
        {"the multiplier in the balloon's flight", TypeItems::xpoint,
         [] { Modules::statusGame = StatusGame::flyScene; }, false},
        {"the jetpack while it flies", TypeItems::jetpack, [] { Modules::useRocket = true; }, true},
        {"the hoverbike in the bonus effect", TypeItems::hoverbike,
         [] { Modules::statusGame = StatusGame::bonusEffect; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Modules::statusGame = StatusGame::play;
        // A flag left over from an earlier case could stop a timer for the wrong reason: useRocket
        // from the jetpack case would hide whether useJumper stops the sneakers.
        Modules::useRocket = Modules::useJumper = Modules::useCable = false;
        Modules::SetPanelShowItem(c.kind, nullptr);
        Steps(1);
        // The state changes only after the panel has run a step in play, so the comparison starts
        // from a panel already under way.
        c.set();
        PanelShowUseItem* panel = Panel(c.kind);
        ASSERT_NE(panel, nullptr);
        const int before = panel->runTimeCool;
        Steps(5);
        EXPECT_EQ(panel->runTimeCool > before, c.counts);
        world.destroy(panel->gameObject());
    }
}

TEST_F(HudItems, AZeroDurationClosesAtOnceAndACrashClearsEveryPanel) {
    Modules::SetPanelShowItem(TypeItems::magnet, nullptr);
    Steps(1);
    PanelShowUseItem* panel = Panel(TypeItems::magnet);
    ASSERT_NE(panel, nullptr);
    // A share of a total of 0 would divide by zero; the bar has to come out empty, with a fill of
    // 0, and the panel has to close by itself.
    panel->ResetTime({0, 0});
    EXPECT_EQ(panel->totalTime, 0);
    Steps(1);
    EXPECT_FLOAT_EQ(panel->gameObject().findChild("RunTime")->getComponent<UiImage>()->fillAmount,
                    0);
    Steps(20);
    EXPECT_EQ(Panel(TypeItems::magnet), nullptr);

    // Set by hand so that the last check can tell whether clearing the panels also touched the
    // power-up.
    Modules::useMagnet = true;
    Modules::SetPanelShowItem(TypeItems::magnet, nullptr);
    Modules::SetPanelShowItem(TypeItems::sneaker, nullptr);
    Steps(1);
    Modules::statusGame = StatusGame::over;
    Steps(1);
    EXPECT_TRUE(PanelShowUseItem::Panels().empty());
    EXPECT_TRUE(Modules::useMagnet);  // the crash's own rules end the power-ups
}

TEST_F(HudItems, BoosterTapsWorkOnlyInPlayAndTheScoreBoosterNotDuringTheGuide) {
    GameObject& container = world.createObject("containButtonBuy");
    Modules::containButtonBuy = &container;
    // Each button sits in the container that Modules::containButtonBuy points to and has a Number
    // label, which the last check reads. The returned reference is to a component on an object
    // created in the world, so it stays usable after the lambda returns.
    const auto button = [&](std::string_view code) -> ButtonItemBuy& {
        GameObject& object = world.createObject("Button", &container);
        world.createObject("Number", &object).addComponent<Text>();
        auto& buy = object.addComponent<ButtonItemBuy>();
        buy.codeItem = std::string(code);
        return buy;
    };
    ButtonItemBuy& headStart = button(ButtonItemBuy::kHeadStart);
    ButtonItemBuy& scoreBooster = button(ButtonItemBuy::kScoreBooster);
    const struct {
        const char* what;
        std::function<void()> set;
        ButtonItemBuy* tapped;
        // The counts expected after the tap. Both start at 3, so an accepted tap leaves 2 of its
        // own kind and a refused one leaves 3 of each.
        int headStarts, scoreBoosters;
    } cases[] = {
        {"a head start in play", [] {}, &headStart, 2, 3},
        {"a score booster in play", [] {}, &scoreBooster, 3, 2},
        {"during the run-in", [] { Modules::statusGame = StatusGame::start; }, &headStart, 3, 3},
        {"a locked head start", [] { Modules::allowUseHoverbike = false; }, &headStart, 3, 3},
        {"a score booster in the guide", [] { Modules::gameGuide = "YES"; }, &scoreBooster, 3, 3},
        {"a head start in the guide before its step",
         [] {
             Modules::gameGuide = "YES";
             Modules::stepGuide = 4;
         },
         &headStart, 3, 3},
        {"a head start at the guide's step",
         [] {
             Modules::gameGuide = "YES";
             Modules::stepGuide = 5;
         },
         &headStart, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Modules::statusGame = StatusGame::play;
        Modules::gameGuide = "NO";
        Modules::allowUseHoverbike = true;
        Modules::totalHeadStart = Modules::totalScoreBooster = 3;
        // Applied after the defaults, so a case names only what differs from normal play.
        // stepGuide is not among the defaults; the head start cases in the guide set it
        // themselves.
        c.set();
        c.tapped->ClickButton();
        EXPECT_EQ(Modules::totalHeadStart, c.headStarts);
        EXPECT_EQ(Modules::totalScoreBooster, c.scoreBoosters);
    }
    // The guide's head start ends the guide for good.
    EXPECT_EQ(Modules::gameGuide, "NO");
    // These checks read what the last case left behind, so the case at the guide's step has to
    // stay last: its tap turned YES into NO, moved the step from 5 to 6 and took the count from 3
    // to 2.
    EXPECT_EQ(Modules::stepGuide, 6);
    EXPECT_EQ(headStart.gameObject().findChild("Number")->getComponent<Text>()->text(), "2");
}

}  // namespace
}  // namespace tl::test
