// The rankings page's run figures: the double-coins button after a run, from the menu and with
// no coins, and the doubled coins paid once per opening and saved at once.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "online/CountUpText.h"
#include "online/PageAchievement.h"
#include "online/support/online_fixture.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tl::test {
namespace {

// Builds the page with just the parts that the run figures touch: the double-coins button and two
// coin labels, all under containAchievement, so that hiding this one object hides the page.
class RankingsPage : public OnlineFixture {
  protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // Every request is refused, so what the tests see comes from the run's values alone and
        // not from a ranking list.
        StartServer([](const std::string&, const httplib::Request&) { return Reply{503, ""}; });
        Modules::containAchievement = &world.createObject("containAchievement");
        page = &world.createObject("MainCamera", Modules::containAchievement.get())
                    .addComponent<PageAchievement>();
        page->doubleCoin = &world.createObject("doubleCoin", Modules::containAchievement.get());
        page->doubleCoin->addComponent<UiImage>();
        page->doubleCoin->addComponent<Button>();
        // Loops over pointers to the page's own references, so that each one is assigned its new
        // label.
        for (ObjectRef* label : {&page->textCoin, &page->textHighCoin}) {
            *label = &world.createObject("label", Modules::containAchievement.get());
            (*label)->addComponent<Text>();
        }
        page->textHighCoin->addComponent<CountUpText>();
        // The run brought 40 coins and the total stands at 100: one payment makes 140, and the
        // run's own figure doubles to 80.
        Modules::totalCoin = 100;
        Modules::coinPlayer = 40;
    }
    bool Usable() const { return page->doubleCoin->getComponent<Button>()->interactable; }
    Color Colour() const { return page->doubleCoin->getComponent<UiImage>()->color; }
    std::string Shown(const ObjectRef& label) const { return label->getComponent<Text>()->text(); }

    PageAchievement* page = nullptr;
};

TEST_F(RankingsPage, TheButtonBlinksOnlyAfterARunThatBroughtCoins) {
    Modules::showScorePlay = false;  // from the menu
    page->CallStart();
    EXPECT_FALSE(Usable());
    EXPECT_EQ(Colour(), page->colorBlinkCoinA);

    Modules::showScorePlay = true;
    page->CallStart();
    EXPECT_TRUE(Usable());
    EXPECT_EQ(Colour(), page->colorBlinkCoinB);  // the first blink runs at once
    // Long enough for the next blink, which brings the first colour back.
    Frames(33);
    EXPECT_EQ(Colour(), page->colorBlinkCoinA);

    Modules::coinPlayer = 0;
    // Set again so that this opening also counts as one after a run; only the missing coins can
    // then keep the button off.
    Modules::showScorePlay = true;
    page->CallStart();
    EXPECT_FALSE(Usable());
    EXPECT_FALSE(Modules::showScorePlay);
}

TEST_F(RankingsPage, TheDoubledCoinsArePaidOncePerOpeningAndSavedAtOnce) {
    Modules::showScorePlay = true;
    page->CallStart();
    page->CallReward(true);
    page->CallReward(true);  // a second completion of the same opening
    // 100 + 40; a second payment would have made it 180.
    EXPECT_EQ(Modules::totalCoin, 140);
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "140");
    EXPECT_EQ(Shown(page->textCoin), "140");
    // The high figure has a CountUpText and climbs to its value over several frames, whereas the
    // total above is right at once.
    Frames(90);
    EXPECT_EQ(Shown(page->textHighCoin), "80");
    EXPECT_FALSE(Usable());

    page->CallReward(false);
    Modules::containAchievement->setActive(false);
    page->CallReward(true);  // hidden: ignored
    EXPECT_EQ(Modules::totalCoin, 140);
}

}  // namespace
}  // namespace tl::test
