// The menu labels in the current language: each takes its key's text and, where a font list is
// named, the language's font from that list.

#include <array>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/scene/object.h"
#include "run/MenuLabel.h"
#include "run/PageMainGame.h"

namespace {

using MenuLabel::FontList;

// One row of the label table. The first two entries are pointers to members, so the row names a
// field of the page and a field of the language tables without holding either object; both are
// supplied when ChangeAllLanguage runs.
struct LabelText {
    ObjectRef PageMainGame::*label;
    AllLanguages::Texts AllLanguages::*key;  // nullptr: the text is left as it is
    FontList font;
};

// The array takes its size from the rows, so a new label needs just a row here. A key may serve
// several labels: text2 and text4 both show followandEarn, and textFreecoins and text_Free both
// show freeCoins.
constexpr std::array kMenuLabels{
    LabelText{&PageMainGame::textTapToPlay, &AllLanguages::menuTapToPlay, FontList::A},
    LabelText{&PageMainGame::textButMission, &AllLanguages::menuMissions, FontList::A},
    LabelText{&PageMainGame::textButChallenge, &AllLanguages::menuChallenge, FontList::A},
    LabelText{&PageMainGame::textButUpVideo, &AllLanguages::menuUpVideo, FontList::A},
    LabelText{&PageMainGame::textButTopRun, &AllLanguages::menuTopRun, FontList::A},
    LabelText{&PageMainGame::textButHero, &AllLanguages::menuHero, FontList::A},
    LabelText{&PageMainGame::textButShop, &AllLanguages::menuShop, FontList::A},
    LabelText{&PageMainGame::textButOnline, &AllLanguages::menuOnline, FontList::A},
    LabelText{&PageMainGame::textButApply, &AllLanguages::menuApply, FontList::A},
    LabelText{&PageMainGame::textButCancel, &AllLanguages::menuCancel, FontList::A},
    LabelText{&PageMainGame::textFindOpponents, &AllLanguages::menuFindOpponents, FontList::A},
    LabelText{&PageMainGame::textTitleBonusFirst, &AllLanguages::playBonusTitle, FontList::A},
    LabelText{&PageMainGame::textContentBonusFirst, &AllLanguages::playBonusContent, FontList::B},
    LabelText{&PageMainGame::textButtonBonusFirst, &AllLanguages::playBonusButton, FontList::A},
    LabelText{&PageMainGame::textNoteGetFree, &AllLanguages::menuGetFree, FontList::B},
    LabelText{&PageMainGame::textFreecoins, &AllLanguages::freeCoins, FontList::A},
    LabelText{&PageMainGame::txtSing, &AllLanguages::sign_in, FontList::unchanged},
    LabelText{&PageMainGame::txtLeaderboard, &AllLanguages::leaderBoard, FontList::unchanged},
    LabelText{&PageMainGame::text1, &AllLanguages::likeAndEarn, FontList::unchanged},
    LabelText{&PageMainGame::text2, &AllLanguages::followandEarn, FontList::unchanged},
    LabelText{&PageMainGame::text3, &AllLanguages::subscribandEarn, FontList::unchanged},
    LabelText{&PageMainGame::text4, &AllLanguages::followandEarn, FontList::unchanged},
    LabelText{&PageMainGame::text_Free, &AllLanguages::freeCoins, FontList::unchanged},
    LabelText{&PageMainGame::textNeedKeys, nullptr, FontList::A},
};

}  // namespace

// Walks the table once and overwrites each label, keeping nothing between calls, so it can run
// again whenever the language changes.
void PageMainGame::ChangeAllLanguage() {
    const AllLanguages& tables = AllLanguages::get();
    for (const LabelText& entry : kMenuLabels) {
        // Joins the row's member pointer with this page to reach the actual label reference.
        const ObjectRef& label = this->*entry.label;
        MenuLabel::ApplyFont(label, entry.font);
        // The row for textNeedKeys has no key, so it gets the font of list A and keeps its present
        // text.
        if (entry.key)
            MenuLabel::SetText(label, AllLanguages::Text(tables.*entry.key));
    }
    // The guide text is a child found by name rather than a field of the page, so it cannot have a
    // row in the table. Its font alone is set here, because the wording depends on the guide's
    // step; ButtonItemBuy, for one, replaces it when the head start is used.
    if (panelGameGuide) {
        if (tl::GameObject* guideText = panelGameGuide->findChild("TextGuide"))
            MenuLabel::ApplyFont(ObjectRef(guideText), FontList::A);
    }
}
