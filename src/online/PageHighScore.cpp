/*
 * Presents the new best score with a copy of the player's runner moving into view, then hands over
 * to the next page. CallStart prepares the label and the runner, onFrame moves the copy and
 * watches the back key, and both ways of leaving end in MovePageOver.
 */
#include "online/PageHighScore.h"

#include "core/Modules.h"
#include "online/CountUpText.h"
#include "platform/base/rounding.h"
#include "platform/input/input_system.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "progression/PageNavigation.h"
#include "run/MenuActors.h"
#include "runner/HeroController.h"

void PageHighScore::describe(tl::TypeBuilder<PageHighScore>& type) {
    type.field("textHighScore", &PageHighScore::textHighScore)
        .field("pointBeginHero", &PageHighScore::pointBeginHero)
        .field("pointShowHero", &PageHighScore::pointShowHero)
        .field("angleBeginHero", &PageHighScore::angleBeginHero)
        .field("speedMove", &PageHighScore::speedMove)
        .operation("CallStart", &PageHighScore::CallStart)
        .operation("TapToContinue", &PageHighScore::TapToContinue)
        .operation("MovePageOver", &PageHighScore::MovePageOver);
}

void PageHighScore::CallStart() {
    CountUpText::CountOn(textHighScore, tl::roundToInt64(Modules::totalScore));

    if (myHero)
        world().destroy(*myHero);
    // Keeps onFrame from using the old copy when no runner is found below.
    myHero.reset();
    tl::GameObject* runner = MenuActors::FindByCode(Modules::listHeroUse, Modules::codeHeroUse);
    if (!runner)
        runner = MenuActors::FindByCode(Modules::listHeroUse, MenuActors::kDefaultCode);
    if (!runner)
        return;
    tl::GameObject& copy = world().instantiate(
        *runner, pointBeginHero, tl::Quat::euler(angleBeginHero), Modules::containHighScore.get());
    copy.setActive(true);
    if (auto* hero = copy.getComponent<HeroController>()) {
        hero->SetupShowMenu(1);
        hero->CallAniMenu(hero->aniRunNormal, 1, true);
    }
    myHero = &copy;
}

void PageHighScore::onFrame() {
    if (myHero) {
        tl::Transform& place = myHero->transform();
        // The step is speed times frame time: at the default 3 units per second, a 0.02 s frame
        // moves 0.06 units. moveTowards stops at the target, so the runner never overshoots.
        place.setPosition(
            tl::moveTowards(place.position(), pointShowHero, speedMove * world().time().deltaTime));
    }
    if (const auto* input = world().system<tl::InputSystem>(); input && input->backPressed())
        TapToContinue();
}

void PageHighScore::TapToContinue() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    MovePageOver();
}

void PageHighScore::MovePageOver() {
    if (Modules::totalMysteryBox >= 1) {
        // Names the page to follow the boxes, and is set before the box page opens so that it can
        // be read there.
        Modules::nextPageOpenBox = "ShowAchievement";
        PageNavigation::OpenPage(Modules::containOpenBox);
    } else {
        PageNavigation::OpenPage(Modules::containAchievement);
    }
    if (Modules::containHighScore)
        Modules::containHighScore->setActive(false);
}
