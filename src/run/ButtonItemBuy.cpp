/*
 * Spends one owned booster when its button is tapped and hands the effect to the active hero.
 * ClickButton checks that the run is in play and chooses by codeItem; each use function then
 * applies its own conditions, lowers and saves the shared total in Modules, and refreshes the
 * button through ShowCount. The head start also carries the last step of the first-run guide,
 * which it ends and saves before it looks at the number owned.
 */
#include "run/ButtonItemBuy.h"

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/animation/state_animator.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "run/MenuLabel.h"
#include "run/PageMainGame.h"
#include "run/PanelShowUseItem.h"
#include "runner/HeroController.h"

namespace {

// The guide's step at which the head start is asked for, and the step after it.
constexpr int kGuideHeadStart = HeroController::kGuideDone;
// Any value other than kGuideHeadStart makes further taps fail the step test in UseHeadStart while
// the guide still counts as running.
constexpr int kGuideOver = kGuideHeadStart + 1;
constexpr float kRemoveGuideAfter = 1.0f;

float RunnerX() {
    const tl::GameObject* runner = Modules::mainCharacter.get();
    return runner ? runner->transform().position().x : 0.0f;
}

}  // namespace

void ButtonItemBuy::describe(tl::TypeBuilder<ButtonItemBuy>& type) {
    type.field("codeItem", &ButtonItemBuy::codeItem);
    type.operation("ClickButton", &ButtonItemBuy::ClickButton)
        .operation("AddForeDown", &ButtonItemBuy::AddForeDown)
        .operation("RemoveGuide", &ButtonItemBuy::RemoveGuide);
}

// A codeItem that matches neither constant makes the tap do nothing.
void ButtonItemBuy::ClickButton() {
    if (Modules::statusGame != StatusGame::play)
        return;
    if (codeItem == kHeadStart) {
        UseHeadStart();
    } else if (codeItem == kScoreBooster) {
        UseScoreBooster();
    }
}

void ButtonItemBuy::UseHeadStart() {
    if (!Modules::allowUseHoverbike)
        return;
    if (HeroController::GuideRuns()) {
        // During the guide the button answers at this one step; a tap at an earlier or later step
        // spends nothing.
        if (Modules::stepGuide != kGuideHeadStart)
            return;
        Modules::stepGuide = kGuideOver;
        if (tl::GameObject* panel = Modules::panelGameGuide.get()) {
            MenuLabel::SetText(ObjectRef(panel->findChild("TextGuide")),
                               AllLanguages::Text(AllLanguages::get().playBeginMove));
            if (tl::GameObject* icon = panel->findChild("IconItemBuy"))
                icon->setActive(false);
        }
        Modules::gameGuide = "NO";
        Modules::SaveGameGuide();
        // The panel stays up for a second with its new text before RemoveGuide hides it. The call
        // goes by name, so the string must match the operation registered in describe.
        invoke("RemoveGuide", kRemoveGuideAfter);
    }
    // Tested after the guide block, so the guide is completed even when no head start is owned.
    if (Modules::totalHeadStart < 1)
        return;
    Modules::totalHeadStart -= 1;
    Modules::SaveHeadStart();
    ShowCount(Modules::totalHeadStart);
    if (HeroController* hero = HeroController::Active())
        hero->RunFunctionItem(TypeItems::hoverbike, RunnerX(), true);
}

// Unlike the head start, the score booster has no guide step and is refused for as long as the
// guide runs.
void ButtonItemBuy::UseScoreBooster() {
    if (HeroController::GuideRuns() || Modules::totalScoreBooster < 1)
        return;
    Modules::totalScoreBooster -= 1;
    Modules::SaveScoreBooster();
    ShowCount(Modules::totalScoreBooster);
    if (HeroController* hero = HeroController::Active())
        hero->RunFunctionItem(TypeItems::scoreBooster, RunnerX(), true);
}

// Expects the total already lowered. Going from 3 to 2 changes just the number; going from 1 to 0
// writes 0 and then starts the closing animation.
void ButtonItemBuy::ShowCount(int& total) {
    MenuLabel::SetText(ObjectRef(gameObject().findChild("Number")), std::to_string(total));
    if (total > 0)
        return;
    total = 0;
    if (auto* animator = gameObject().getComponent<tl::StateAnimator>())
        animator->setTrigger("TriClose");
}

void ButtonItemBuy::AddForeDown() {
    const tl::GameObject* container = Modules::containButtonBuy.get();
    if (!container)
        return;
    for (int i = 0; i < container->childCount(); ++i) {
        tl::GameObject& other = container->child(i);
        const auto* button = other.getComponent<ButtonItemBuy>();
        // Compares codes, not objects, so this button and any other with the same code are left
        // where they are.
        if (button && button->codeItem != codeItem)
            PanelShowUseItem::AddForeDown(other);
    }
}

void ButtonItemBuy::RemoveGuide() {
    if (tl::GameObject* panel = Modules::panelGameGuide.get())
        panel->setActive(false);
    const tl::GameObject* root = Modules::containMainGame.get();
    // The true argument includes inactive objects in the search, so a hidden page is found too.
    if (auto* page = root ? root->getComponentInChildren<PageMainGame>(true) : nullptr)
        page->ShowMissionsChallenge();
}

// Switches the lock's image and its children but leaves the lock object's own active flag alone.
void ButtonItemBuy::ShowLock(bool locked) const {
    tl::GameObject* lock = gameObject().findChild("IconLock");
    if (!lock)
        return;
    if (auto* image = lock->getComponent<tl::UiImage>())
        image->setEnabled(locked);
    for (int i = 0; i < lock->childCount(); ++i)
        lock->child(i).setActive(locked);
}
