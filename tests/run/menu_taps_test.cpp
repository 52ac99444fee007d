// Where a tap on the menu goes: the tap-to-play area starts a run, but the top bar, the title
// and the notes around the buttons do not, and a button's caption is part of its button. The
// menu's page buttons are named as the pages they open.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "platform/input/input_system.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "support/booted_game.h"

namespace tl::test {
namespace {

// Taps are sent to the booted game at reference-pixel positions, and the tests then read which
// dialog, page or game state resulted. A position comes from an element's place on screen, scaled
// to the 480-wide reference, or is written out where a gap has no element. After a tap on the menu
// the tests let frames pass before judging, because a run does not leave the menu state at once.
// Dialogs and pages opened on the way are put away again inside the loops, so the next tap meets
// the plain menu.
class MenuTaps : public BootedGame {
  protected:
    // The middle of a UI element in reference pixels.
    Vec2 Middle(const std::string& path) const {
        const GameObject* object = world.find(path);
        const UiRect* rect = object ? object->getComponent<UiRect>() : nullptr;
        EXPECT_NE(rect, nullptr) << path;
        if (!rect)
            return {};
        // Both axes take the scale of the width. On a 960-wide screen the factor is 0.5, so a
        // centre at (480, 760) becomes (240, 380).
        const float toReference =
            480.0f / static_cast<float>(world.system<InputSystem>()->screenWidth());
        return rect->screenCentre() * toReference;
    }
    std::string TextAt(const std::string& path) const {
        const GameObject* object = world.find(path);
        const Text* text = object ? object->getComponent<Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    bool StillInMenu() {
        // A started run still reports the menu state until its opening animation fires an event,
        // so a check straight after the tap would pass wrongly.
        Frames(20);
        return Modules::statusGame == StatusGame::menu && Shown(std::string(kMenu) + "buttonHero");
    }
};

TEST_F(MenuTaps, OnlyTheFieldStartsARun) {
    const std::string menu = kMenu;
    const struct {
        const char* what;
        Vec2 at;
    } elsewhere[] = {
        {"the title", Middle(menu + "textTitle")},
        {"the top bar between its counters and the gear", {340, 768}},
        {"the free-rewards note", Middle(menu + "panelNoteGetFree/textNoteGetFree")},
        {"the social row's gap", {78, 160}},
    };
    for (const auto& tap : elsewhere) {
        SCOPED_TRACE(tap.what);
        Tap(tap.at.x, tap.at.y);
        EXPECT_TRUE(StillInMenu());
    }
    // This tap comes last because it leaves the menu that the other taps need.
    Tap(240, 380);
    Frames(20);
    EXPECT_NE(Modules::statusGame, StatusGame::menu);
    EXPECT_FALSE(Shown(menu + "buttonHero"));
}

TEST_F(MenuTaps, ACaptionOpensWhatItsButtonOpens) {
    const std::string menu = kMenu;
    const struct {
        const char* caption;
        const char* opens;
    } cases[] = {
        {"buttonMissions/textButMission", "MainGame/CanvasDialogs/missionsBox"},
        {"buttonChallenge/textButChallenge", "MainGame/CanvasDialogs/challengeBox"},
        {"buttonOnline/textButOnline", "MainGame/CanvasDialogs/findOpponentsBox"},
        {"buttonFreeCoins/textFreecoins", "MainGame/CanvasDialogs/socialMediabox"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const Vec2 at = Middle(menu + c.caption);
        Tap(at.x, at.y);
        EXPECT_TRUE(Shown(c.opens));
        EXPECT_TRUE(StillInMenu());
        // An open dialog would lie over the menu when the next caption is tapped.
        world.find(c.opens)->setActive(false);
    }
}

TEST_F(MenuTaps, EveryPageButtonIsNamedAsThePageItOpens) {
    for (const char* button : {"buttonTopRun", "buttonHero", "buttonShop"}) {
        SCOPED_TRACE(button);
        // The caption is looked up through the name of the button's first child, so that child
        // must be the text.
        const std::string caption =
            TextAt(std::string(kMenu) + button + "/" +
                   world.find(std::string(kMenu) + button)->child(0).name());
        ASSERT_FALSE(caption.empty());
        Click(std::string(kMenu) + button);
        // The page's title is the text of its header.
        std::string title;
        for (const char* page : {"containAchievement", "containHeroConstruct", "containShopItem"}) {
            const GameObject* root = world.find(std::string("MainGame/") + page);
            const GameObject* header = root ? root->findDescendant("Header") : nullptr;
            const Text* text = header ? header->getComponentInChildren<Text>() : nullptr;
            // If no page opened, the title stays empty and cannot equal the caption, which was
            // checked to be non-empty.
            if (root && root->activeSelf() && text)
                title = text->text();
        }
        EXPECT_EQ(title, caption);
        world.find(kPage)->callOperation("ResetGame");
        Frames(2);
    }
}

}  // namespace
}  // namespace tl::test
