// The runner page's opening, labels, tabs, navigation and voice.

#include "progression/PageConstructHero.h"

#include <array>
#include <string>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/audio/clip_field.h"
#include "platform/audio/sound_player.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"
#include "progression/PageConstructHeroTabs.h"
#include "progression/PageNavigation.h"
#include "run/MenuLabel.h"

namespace {

// Pairs a label of the page with its text in the language tables, both as member pointers, so one
// loop can fill every label in kLabels. A new fixed label needs only a row there.
struct HeroLabel {
    ObjectRef PageConstructHero::*label;
    AllLanguages::Texts AllLanguages::*text;
};

constexpr std::array kLabels{
    HeroLabel{&PageConstructHero::textTitle, &AllLanguages::menuHero},
    HeroLabel{&PageConstructHero::textPlay, &AllLanguages::menuPlay},
    HeroLabel{&PageConstructHero::textCharactersA, &AllLanguages::heroCharacters},
    HeroLabel{&PageConstructHero::textCharactersB, &AllLanguages::heroCharacters},
    HeroLabel{&PageConstructHero::textHoverboardA, &AllLanguages::heroHoverboard},
    HeroLabel{&PageConstructHero::textHoverboardB, &AllLanguages::heroHoverboard},
};

// The fallback covers a label that is missing or has no text component. CallStart passes the
// colour it already holds, so in that case the stored value simply stays.
tl::Color ColorOf(const ObjectRef& label, tl::Color fallback) {
    const tl::Text* text = label ? label->getComponent<tl::Text>() : nullptr;
    return text ? text->color : fallback;
}

// Operation arguments arrive as text. Only the exact words "false" and "0" count as false; an
// empty argument or "False" counts as true.
bool ArgumentIsTrue(std::string_view argument) {
    return argument != "false" && argument != "0";
}

}  // namespace

void PageConstructHero::describe(tl::TypeBuilder<PageConstructHero>& type) {
    type.field("textKey", &PageConstructHero::textKey)
        .field("textCoin", &PageConstructHero::textCoin)
        .field("textHighScore", &PageConstructHero::textHighScore)
        .field("panelBuyHero", &PageConstructHero::panelBuyHero)
        .field("panelBuySkis", &PageConstructHero::panelBuySkis)
        .field("textValueHero", &PageConstructHero::textValueHero)
        .field("textValueSkis", &PageConstructHero::textValueSkis)
        .field("textNoteHero", &PageConstructHero::textNoteHero)
        .field("textNoteSkis", &PageConstructHero::textNoteSkis)
        .field("contentHero", &PageConstructHero::contentHero)
        .field("contentSkis", &PageConstructHero::contentSkis)
        .field("itemTempHero", &PageConstructHero::itemTempHero)
        .field("itemTempSkis", &PageConstructHero::itemTempSkis)
        .field("pointShowHero", &PageConstructHero::pointShowHero)
        .field("pointShowSkis", &PageConstructHero::pointShowSkis)
        .field("pointShowThumHero", &PageConstructHero::pointShowThumHero)
        .field("pointShowThumSkis", &PageConstructHero::pointShowThumSkis)
        .field("scaleShowHero", &PageConstructHero::scaleShowHero)
        .field("scaleShowSkis", &PageConstructHero::scaleShowSkis)
        .field("scaleShowThumHero", &PageConstructHero::scaleShowThumHero)
        .field("scaleShowThumSkis", &PageConstructHero::scaleShowThumSkis)
        .field("colorError", &PageConstructHero::colorError)
        .field("colorErrorFace", &PageConstructHero::colorErrorFace)
        .field("valueScrollHero", &PageConstructHero::valueScrollHero)
        .field("valueScrollSkis", &PageConstructHero::valueScrollSkis)
        .field("audioHero", &PageConstructHero::audioHero)
        .field("iconHeroSale", &PageConstructHero::iconHeroSale)
        .field("iconSkisSale", &PageConstructHero::iconSkisSale)
        .field("buttonWidth", &PageConstructHero::buttonWidth)
        .field("buttonGap", &PageConstructHero::buttonGap)
        .field("codeHeroChoose", &PageConstructHero::codeHeroChoose)
        .field("codeSkisChoose", &PageConstructHero::codeSkisChoose)
        .field("textCharactersA", &PageConstructHero::textCharactersA)
        .field("textCharactersB", &PageConstructHero::textCharactersB)
        .field("textHoverboardA", &PageConstructHero::textHoverboardA)
        .field("textHoverboardB", &PageConstructHero::textHoverboardB)
        .field("textPlay", &PageConstructHero::textPlay)
        .field("textTitle", &PageConstructHero::textTitle);
    // Makes the methods callable by name. Those that take a bool or a std::string go through a
    // small lambda that converts the text argument first; the others are registered as they are.
    type.operation("CallStart", &PageConstructHero::CallStart)
        .operation("ChangeAllLanguage", &PageConstructHero::ChangeAllLanguage)
        .operation("ButtonBuyHeroClick",
                   [](PageConstructHero& page, std::string_view argument) {
                       page.ButtonBuyHeroClick(ArgumentIsTrue(argument));
                   })
        .operation("ButtonBuySkisClick",
                   [](PageConstructHero& page, std::string_view argument) {
                       page.ButtonBuySkisClick(ArgumentIsTrue(argument));
                   })
        .operation("ButtonHeroClick", &PageConstructHero::ButtonHeroClick)
        .operation("ButtonSkisClick", &PageConstructHero::ButtonSkisClick)
        .operation("ButtonCoinHeroClick", &PageConstructHero::ButtonCoinHeroClick)
        .operation("ButtonCoinSkisClick", &PageConstructHero::ButtonCoinSkisClick)
        .operation("ShowMessageErrorHero",
                   [](PageConstructHero& page, std::string_view text) {
                       page.ShowMessageErrorHero(std::string(text));
                   })
        .operation("ShowMessageErrorSkis",
                   [](PageConstructHero& page, std::string_view text) {
                       page.ShowMessageErrorSkis(std::string(text));
                   })
        .operation("ResetValueOriginHero", &PageConstructHero::ResetValueOriginHero)
        .operation("ResetValueOriginSkis", &PageConstructHero::ResetValueOriginSkis)
        .operation("ResetButtonListHero", &PageConstructHero::ResetButtonListHero)
        .operation("ResetButtonListSkis", &PageConstructHero::ResetButtonListSkis)
        .operation("LoadHeroChoose", &PageConstructHero::LoadHeroChoose)
        .operation("LoadSkisChoose", &PageConstructHero::LoadSkisChoose)
        .operation("ButtonPlayClick", &PageConstructHero::ButtonPlayClick)
        .operation("ButtonGoHomeClick", &PageConstructHero::ButtonGoHomeClick)
        .operation("ButtonRankClick", &PageConstructHero::ButtonRankClick);
}

// ---- opening ----------------------------------------------------------------------------------

void PageConstructHero::CallStart() {
    // The steps below depend on their order: a leftover refusal is cleared, then the label colours
    // are read, then the saved choices are taken over, and only then is a tab opened, because
    // opening it loads the entry those choices name.
    ChangeAllLanguage();
    // A refusal still shown when the page was left ends first, so its red is not taken for
    // the buttons' own colour.
    for (const PageTab* tab : {&kRunnerTab, &kBoardTab}) {
        // The delayed reset is called off because its work is done right here; left pending, it
        // could end a refusal of the new visit too early.
        cancelInvoke(tab->resetOperation);
        if (this->*tab->showError)
            ResetValueOrigin(*tab);
    }
    // ResetValueOrigin paints the label with this colour after each refusal, so it must be read
    // while the label is in its normal state.
    colorOriginButBuyHero = ColorOf(textValueHero, colorOriginButBuyHero);
    colorOriginButBuySkis = ColorOf(textValueSkis, colorOriginButBuySkis);
    MenuLabel::SetText(textKey, std::to_string(Modules::totalKey));
    MenuLabel::SetText(textCoin, std::to_string(Modules::totalCoin));
    PageNavigation::ShowBestScore(textHighScore);
    // Taken from the choices in use, so an entry that was only looked at during the last visit is
    // forgotten. LoadHeroChoose, LoadSkisChoose and the lists all go by these two codes.
    codeHeroChoose = Modules::codeHeroUse;
    codeSkisChoose = Modules::codeSkisUse;
    // The page opens on the runners, without the button sound.
    ButtonBuyHeroClick(false);
}

// Covers only the fixed labels in kLabels. The description and the buy button's text are written
// by ShowEntry, so they take on a changed language the next time an entry is shown.
void PageConstructHero::ChangeAllLanguage() {
    const AllLanguages& tables = AllLanguages::get();
    for (const HeroLabel& entry : kLabels) {
        MenuLabel::SetFont(this->*entry.label, AllLanguages::FontA(Modules::indexLanguage));
        MenuLabel::SetText(this->*entry.label, AllLanguages::Text(tables.*entry.text));
    }
}

// ---- tabs -------------------------------------------------------------------------------------

void PageConstructHero::ButtonBuyHeroClick(bool playAudio) {
    OpenTab(kRunnerTab, playAudio);
}

void PageConstructHero::ButtonBuySkisClick(bool playAudio) {
    OpenTab(kBoardTab, playAudio);
}

// Shared by both tabs. Opening a tab restarts its list from nothing, even if the tab is already in
// front, and shows its entry again. Only the list of the opened tab is restarted; the other one
// keeps the buttons it has.
void PageConstructHero::OpenTab(const PageTab& tab, bool playAudio) {
    if (playAudio)
        Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (const ObjectRef& shown = this->*tab.panel)
        shown->setActive(true);
    if (const ObjectRef& hidden = this->*tab.otherPanel)
        hidden->setActive(false);
    // Only clears the list and marks it for building. The buttons come in later physics steps, so
    // the load below has already settled the code and index of the entry by the time BuildListStep
    // lights a button and scrolls to it.
    StartList(tab);
    // The runners' load always makes a new preview, which also gets rid of a board the old one was
    // riding. The boards' load keeps the runner on show and puts it on the board.
    if (tab.runners)
        LoadHeroChoose();
    else
        LoadSkisChoose();
}

// ---- navigation and voice ---------------------------------------------------------------------

void PageConstructHero::ButtonPlayClick() {
    // The three navigation buttons hand over the page's container, the same object LoadHeroChoose
    // puts the preview under.
    PageNavigation::Play(Modules::containHeroConstruct);
}

void PageConstructHero::ButtonGoHomeClick() {
    PageNavigation::GoHome(Modules::containHeroConstruct);
}

void PageConstructHero::ButtonRankClick() {
    PageNavigation::Rank(Modules::containHeroConstruct);
}

void PageConstructHero::PlayAudioHero(const SoundClip& audioPlay) {
    auto* player = gameObject().getComponent<tl::SoundPlayer>();
    // The player is added on the first call and found again on later ones, so the page's object
    // needs none in the editor.
    if (!player)
        player = &gameObject().addComponent<tl::SoundPlayer>();
    // Runners without a voice line arrive here with an empty clip. Then, or with the action volume
    // at 0, the player is left as it is and keeps its earlier clip.
    if (!audioPlay || Modules::volumeAction == 0)
        return;
    player->setClip(audioPlay);
    player->Play();
}

void PageConstructHero::SetLayerRecursively(tl::GameObject* obj, std::string_view newLayer) {
    Modules::SetLayer(obj, newLayer, true);
}
