/*
 * Switches between pages by activating the target page before hiding the one the button was
 * pressed on. Play and GoHome look up the main page's component through Modules::containMainGame
 * and hand it control, while Rank goes through OpenPage, which starts a page by operation name.
 * Which start Play makes depends on the shared Modules::statusGame.
 */
#include "progression/PageNavigation.h"

#include "core/Modules.h"
#include "platform/base/rounding.h"
#include "platform/scene/object.h"
#include "run/EffectUpScore.h"
#include "run/MenuLabel.h"
#include "run/PageMainGame.h"

namespace PageNavigation {
namespace {

PageMainGame* MainPage() {
    const ObjectRef& main = Modules::containMainGame;
    return main ? main->getComponentInChildren<PageMainGame>(true) : nullptr;
}

void Hide(const ObjectRef& page) {
    if (page)
        page->setActive(false);
}

}  // namespace

void Play(const ObjectRef& fromPage) {
    Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
    // Set before the main page is activated, so whatever that page runs from here on already sees
    // the request to play.
    Modules::autoTapPlay = true;
    if (Modules::containMainGame)
        Modules::containMainGame->setActive(true);
    Hide(fromPage);
    PageMainGame* main = MainPage();
    if (!main)
        return;
    if (Modules::statusGame == StatusGame::over)
        main->ResetGame();
    else
        main->CheckTapNow();
}

void GoHome(const ObjectRef& fromPage) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (Modules::containMainGame)
        Modules::containMainGame->setActive(true);
    Hide(fromPage);
    if (PageMainGame* main = MainPage())
        main->ResetGame();
}

void Rank(const ObjectRef& fromPage) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    OpenPage(Modules::containAchievement);
    Hide(fromPage);
}

void OpenPage(const ObjectRef& page) {
    if (!page)
        return;
    page->setActive(true);
    // Calling by operation name keeps this free of the page's component type; a page without a
    // "MainCamera" child is shown but not started.
    if (tl::GameObject* camera = page->findChild("MainCamera"))
        camera->callOperation("CallStart");
}

void ShowBestScore(const ObjectRef& label) {
    if (auto* effect = label ? label->getComponent<EffectUpScore>() : nullptr)
        effect->StartEffect(Modules::totalScore);
    else
        MenuLabel::SetText(label, std::to_string(tl::roundToInt(Modules::totalScore)));
}

}  // namespace PageNavigation
