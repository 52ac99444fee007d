// The panel with the next score to beat: the last friend still ahead, named in capitals for
// every script, the three friends' lists read up to the shortest, and the player's own best
// after five seconds without friends' scores.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "support/page_fixture.h"

namespace tl::test {
namespace {

// Adds the score panel to the small page. The base SetUp leaves the page closed, so the panel
// fields are in place before Open, and one frame then lets the page's start run before a test
// calls CheckAvatarEnemy.
class TargetPanel : public PageFixture {
  protected:
    void SetUp() override {
        PageFixture::SetUp();
        GameObject& panel = world.createObject("panelHighScoreNow", root);
        panel.setActive(false);
        avatar = &world.createObject("Avatar", &panel).addComponent<UiImage>();
        page->panelHighScoreNow = &panel;
        page->textHighScore = &Label(panel, "TextHighScore");
        Open();
        Frames(1);
    }
    UiImage* avatar = nullptr;
};

TEST_F(TargetPanel, TheLastFriendAheadIsShownInCapitalsAndAShortListBoundsTheOthers) {
    // The first case has two names and two scores, so the second friend is the target at 500. The
    // second has three names but two scores: "zed" has no score and is left out, which makes 700
    // the target. The expected names need capitals beyond ASCII.
    const struct {
        std::vector<std::string> names;
        std::vector<float> scores;
        const char* shown;
        float target;
    } cases[] = {
        {{"anna", "đức"}, {900, 500}, "ĐỨC", 500},
        {{"anna", "ёлка", "zed"}, {900, 700}, "ЁЛКА", 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Modules::fbNameEnemy = c.names;
        Modules::fbHighScore = c.scores;
        // Three entries in both cases, so this list is never the shortest.
        Modules::fbAvatarEnemy = {"Null", "Null", "Null"};
        page->CheckAvatarEnemy();
        EXPECT_TRUE(page->panelHighScoreNow->activeSelf());
        EXPECT_EQ(TextOf(page->textHighScore), c.shown);
        EXPECT_FLOAT_EQ(Modules::totalScoreNow, c.target);
        EXPECT_EQ(page->Runtime, 0);
    }
}

TEST_F(TargetPanel, WithoutFriendsThePlayersOwnBestShowsAfterFiveRetries) {
    // One empty list is enough to leave no friends, whatever the other two hold.
    Modules::fbHighScore.clear();
    Modules::totalScore = 1234;
    Modules::iconAvatarNull = Sprite::named("shape:circle");
    page->CheckAvatarEnemy();
    // Stops 0.1 s short of five seconds; the next run ends about 0.2 s past it, so a single 1/60 s
    // step cannot decide the result.
    Run(4.9f);
    EXPECT_FALSE(page->panelHighScoreNow->activeSelf());
    Run(0.3f);
    EXPECT_TRUE(page->panelHighScoreNow->activeSelf());
    EXPECT_FLOAT_EQ(Modules::totalScoreNow, 1234);
    EXPECT_EQ(TextOf(page->textHighScore), AllLanguages::Text(AllLanguages::get().playHighScore));
    EXPECT_EQ(avatar->sprite.name, "shape:circle");
}

}  // namespace
}  // namespace tl::test
