/*
 * Runs the countdown of each active power-up panel and keeps the stack of panels in order.
 * ResetTime sets the length and zeroes the count, onPhysicsStep advances it and redraws the fill,
 * and a full count leads through SetClosePanel to DestroyPanel once the closing animation has had
 * its time. No list of panels is stored: Panels() reads the container's children afresh for
 * IsOpen, ChooseSlot and DestroyPanel. A slot's parity is its column, so a move within a column is
 * always a step of two.
 */
#include "run/PanelShowUseItem.h"

#include <algorithm>

#include "core/Modules.h"
#include "platform/animation/state_animator.h"
#include "platform/base/random.h"
#include "platform/base/rounding.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_body_2d.h"
#include "runner/HeroController.h"
#include "track/ItemEnumNames.h"

namespace {

// The closing animation plays this long before the panel goes.
constexpr float kCloseSeconds = 0.3f;

// Resets the opposite trigger before setting the new one, so that a close request still waiting
// cannot follow an open one, or the reverse.
void Fire(tl::GameObject& object, std::string_view trigger, std::string_view reset) {
    if (auto* animator = object.getComponent<tl::StateAnimator>()) {
        animator->resetTrigger(reset);
        animator->setTrigger(trigger);
    }
}

}  // namespace

void PanelShowUseItem::describe(tl::TypeBuilder<PanelShowUseItem>& type) {
    using P = PanelShowUseItem;
    type.field("numberSlot", &P::numberSlot)
        .field("codeItemNow", &P::codeItemNow)
        .field("timeUseItem", &P::timeUseItem)
        .field("totalTime", &P::totalTime)
        .field("runTimeCool", &P::runTimeCool)
        .field("imgProgressBar", &P::imgProgressBar)
        .field("handleContent", &P::handleContent);
    // Restart and SetClosePanel ask for "DestroyPanel" by this string, so a rename has to cover
    // those calls as well.
    type.operation("SetClosePanel", &P::SetClosePanel).operation("DestroyPanel", &P::DestroyPanel);
}

// ---- the panels of the run ----------------------------------------------------------------------

std::vector<PanelShowUseItem*> PanelShowUseItem::Panels() {
    std::vector<PanelShowUseItem*> panels;
    const tl::GameObject* container = Modules::containMesItems.get();
    if (!container)
        return panels;
    for (int i = 0; i < container->childCount(); ++i) {
        if (auto* panel = container->child(i).getComponent<PanelShowUseItem>())
            panels.push_back(panel);
    }
    return panels;
}

// A panel playing its closing animation is still a child of the container, so it counts as open
// until it is destroyed.
bool PanelShowUseItem::IsOpen(TypeItems codeItem) {
    const auto panels = Panels();
    return std::any_of(panels.begin(), panels.end(), [codeItem](const PanelShowUseItem* p) {
        return p->codeItemNow == codeItem;
    });
}

int PanelShowUseItem::ChooseSlot() {
    // With boosters owned their buttons take the left column.
    const bool boosters = Modules::totalHeadStart != 0 || Modules::totalScoreBooster != 0;
    const int fallback = boosters ? 1 : 0;
    std::vector<int> used;
    for (const PanelShowUseItem* panel : Panels())
        used.push_back(panel->numberSlot);
    if (used.empty())
        return fallback;
    // The binary search needs ascending order, and back() must be the highest slot in use.
    std::sort(used.begin(), used.end());
    // The bound reaches two past the highest slot because, with the left column skipped, the next
    // free slot can be that far away. With boosters, used slots 1 and 3 give 5; without them, used
    // slots 0, 1 and 3 give the gap at 2.
    for (int c = 0; c <= used.back() + 2; ++c) {
        if (boosters && c % 2 == 0)
            continue;
        if (!std::binary_search(used.begin(), used.end(), c))
            return c;
    }
    return fallback;
}

void PanelShowUseItem::AddForeDown(tl::GameObject& element) {
    if (auto* body = element.getComponent<tl::UiBody2D>())
        body->addForce(kStackingForce);
}

// ---- one panel ----------------------------------------------------------------------------------

void PanelShowUseItem::onStart() {
    AddForeDown(gameObject());
    if (tl::GameObject* fill = gameObject().findChild("RunTime"))
        imgProgressBar = fill->getComponent<tl::UiImage>();
}

void PanelShowUseItem::ResetTime(Pair newTime) {
    timeUseItem = newTime;
    // The drawn length is rounded to whole seconds before it becomes steps, so a draw of 7.4
    // counts as 7 seconds.
    const int seconds = tl::roundToInt(tl::Random::range(newTime.x, newTime.y));
    totalTime = Modules::SecondsToTimePerFrame(seconds);
    runTimeCool = 0;
}

void PanelShowUseItem::Restart() {
    closing_ = false;
    // A panel restarted during its closing animation still has a destroy call pending; without
    // this it would vanish shortly after reopening.
    cancelInvoke("DestroyPanel");
    // Undoes an earlier RemovePanel(false), so that the new activation ends its power-up on the
    // runner again.
    handleContent = true;
    Fire(gameObject(), "TriOpen", "TriClose");
    ResetTime(Modules::GetTimeItemUse(codeItemNow));
}

void PanelShowUseItem::RemovePanel(bool handleContentInput) {
    handleContent = handleContentInput;
    // Filling the count sends the panel down the same closing path as a timer that ran out;
    // handleContent is read only later, in DestroyPanel.
    runTimeCool = totalTime;
}

void PanelShowUseItem::onPhysicsStep() {
    // At game over the panel goes at once, with no closing animation, no call to the runner and no
    // shift of the other panels.
    if (Modules::statusGame == StatusGame::over) {
        world().destroy(gameObject());
        return;
    }
    if (runTimeCool >= totalTime) {
        SetFill(0);
        // Physics steps go on while the closing animation plays. Without the flag each of them
        // would fire the trigger and schedule another DestroyPanel.
        if (!closing_)
            SetClosePanel();
        return;
    }
    if (CountsNow())
        ++runTimeCool;
    // The fill shows the share of time left: with 500 steps in total and 125 counted it is 375 /
    // 500 = 0.75.
    SetFill(totalTime > 0
                ? static_cast<float>(totalTime - runTimeCool) / static_cast<float>(totalTime)
                : 0.0f);
}

bool PanelShowUseItem::CountsNow() const {
    // Tested first, so neither the flight flags nor the game status can stop these two timers.
    if (codeItemNow == TypeItems::jetpack || codeItemNow == TypeItems::hoverbike)
        return true;
    const bool flying = Modules::useRocket || Modules::useJumper || Modules::useCable;
    return !flying && Modules::statusGame == StatusGame::play;
}

void PanelShowUseItem::SetFill(float amount) const {
    if (tl::UiImage* fill = imgProgressBar.get())
        fill->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void PanelShowUseItem::SetClosePanel() {
    closing_ = true;
    Fire(gameObject(), "TriClose", "TriOpen");
    invoke("DestroyPanel", kCloseSeconds);
}

void PanelShowUseItem::DestroyPanel() {
    // The flag guards only the runner's side; the panels above move down whether it is set or not.
    if (handleContent) {
        if (HeroController* hero = HeroController::Active()) {
            switch (codeItemNow) {
                case TypeItems::sneaker:
                    hero->RemovePowerItem();
                    break;
                case TypeItems::magnet:
                    hero->RemoveMagnetItem(true);
                    break;
                case TypeItems::xpoint:
                    hero->RemoveXPointItem();
                    break;
                case TypeItems::hoverboard:
                    hero->RemoveSkisItem(true);
                    break;
                default:
                    break;  // the runner ends its flights itself
            }
        }
    }
    // Only higher slots of the same column move. When slot 1 closes while 2, 3 and 5 are taken, 3
    // becomes 1, 5 becomes 3, and 2 stays.
    for (PanelShowUseItem* other : Panels()) {
        if (other == this || other->numberSlot % 2 != numberSlot % 2 ||
            other->numberSlot <= numberSlot) {
            continue;
        }
        other->numberSlot -= 2;
        AddForeDown(other->gameObject());
    }
    world().destroy(gameObject());
}
