/*
 * Animates one list row between its two heights in equal physics steps, restacking the list at
 * each step. A tap passes its height from pointerDown through click and ButtonClick to ButtonDown,
 * which folds other open rows and opens this one. StartRun arms the motion, onPhysicsStep advances
 * it and FinishRun settles the final state. While mesRun is set, further taps are ignored, so
 * statusOpen changes only when a run ends.
 */
#include "progression/ButtonDownItem.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/Modules.h"
#include "platform/input/input_system.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_rect.h"

namespace {

constexpr std::string_view kButtonName = "ButDown";

tl::UiRect* RectOf(const ObjectRef& object) {
    return object ? object->getComponent<tl::UiRect>() : nullptr;
}

}  // namespace

void ButtonDownItem::describe(tl::TypeBuilder<ButtonDownItem>& type) {
    type.field("listItems", &ButtonDownItem::listItems)
        .field("minHeightItem", &ButtonDownItem::minHeightItem)
        .field("maxHeightItem", &ButtonDownItem::maxHeightItem)
        .field("timeRun", &ButtonDownItem::timeRun)
        .field("statusOpen", &ButtonDownItem::statusOpen)
        .field("objParent", &ButtonDownItem::objParent)
        .field("myScrollrect", &ButtonDownItem::myScrollrect)
        .field("pointWorld", &ButtonDownItem::pointWorld)
        .field("interactable", &ButtonDownItem::interactable);
    // The argument arrives as text; it is copied because strtof needs a terminated string, and
    // text that is not a number gives 0.
    type.operation("ButtonDown",
                   [](ButtonDownItem& item, std::string_view argument) {
                       item.ButtonDown(std::strtof(std::string(argument).c_str(), nullptr));
                   })
        .operation("ButtonUp", &ButtonDownItem::ButtonUp)
        .operation("ButtonClick", &ButtonDownItem::ButtonClick);
}

void ButtonDownItem::onStart() {
    // At least one step, or the division below would be by zero. Heights 80 and 160 over 10 steps
    // give 8 units a step.
    timeRun = std::max(timeRun, 1);
    stepRun = (maxHeightItem - minHeightItem) / static_cast<float>(timeRun);
    const tl::GameObject* parent = gameObject().parent();
    const tl::GameObject* row = parent ? parent->parent() : nullptr;
    // Without a grandparent this stays null; RowHeight then gives 0 and SetRowHeight does nothing.
    layoutEdit = row ? row->getComponent<tl::UiRect>() : nullptr;
    SetRowHeight(statusOpen ? maxHeightItem : minHeightItem);
    StackRows();
}

// ---- touches ----------------------------------------------------------------------------------

void ButtonDownItem::pointerDown(const tl::UiRect&, tl::Vec2 screen) {
    const tl::InputSystem* input = world().system<tl::InputSystem>();
    const float screenHeight = input ? static_cast<float>(input->screenHeight()) : 0;
    // Scales pixels to reference units: a press a quarter of the way up gives a quarter of
    // KTCScenes.y. An unknown screen height gives 0 instead of a division by zero.
    pressHeight_ = screenHeight > 0 ? screen.y / screenHeight * Modules::KTCScenes.y : 0;
}

void ButtonDownItem::click() {
    // Only a whole tap unfolds a row: a drag that starts on it scrolls the list instead.
    if (interactable)
        ButtonClick();
}

// ---- operations -------------------------------------------------------------------------------

void ButtonDownItem::ButtonDown(float touchHeight) {
    if (statusOpen || mesRun)
        return;
    // With the default pointWorld of -1, a height of 0 or more never pulls the list.
    pullUp = touchHeight < pointWorld;
    if (listItems) {
        for (int i = 0; i < listItems->childCount(); ++i) {
            const tl::GameObject* button = listItems->child(i).findDescendant(kButtonName);
            ButtonDownItem* other = button ? button->getComponent<ButtonDownItem>() : nullptr;
            // Rows already moving are left to finish their own run.
            if (other && other != this && other->statusOpen && !other->mesRun)
                other->StartRun(-1);
        }
    }
    StartRun(+1);
}

// Does not test statusOpen: on a folded row the run just holds the minimum height, thanks to the
// clamp in SetRowHeight.
void ButtonDownItem::ButtonUp() {
    if (!mesRun)
        StartRun(-1);
}

void ButtonDownItem::ButtonClick() {
    if (mesRun)
        return;
    if (statusOpen)
        StartRun(-1);
    else
        ButtonDown(pressHeight_);
}

// ---- the fold ---------------------------------------------------------------------------------

void ButtonDownItem::StartRun(int direction) {
    typeRun = direction;
    runTime = 0;
    mesRun = true;
    if (direction < 0)
        pullUp = false;
    if (tl::ScrollList* scroll = myScrollrect.get()) {
        originElas = scroll->elasticity;
        originDeceler = scroll->decelerationRate;
        scroll->elasticity = 0;
        scroll->decelerationRate = 0;
    }
}

void ButtonDownItem::onPhysicsStep() {
    if (!mesRun)
        return;
    // Signed by direction: +8 a step while opening, -8 while closing, in the example above.
    const float step = static_cast<float>(typeRun) * stepRun;
    SetRowHeight(RowHeight() + step);
    StackRows();
    // Scrolls by as much as the row grew, after StackRows has already enlarged the content.
    if (tl::ScrollList* scroll = myScrollrect.get(); scroll && pullUp && typeRun > 0)
        scroll->scrollTo(scroll->scrolled() + step);
    if (++runTime >= timeRun)
        FinishRun();
}

void ButtonDownItem::FinishRun() {
    mesRun = false;
    statusOpen = typeRun > 0;
    // Sets the exact end height, so rounding in the summed steps leaves no trace.
    SetRowHeight(statusOpen ? maxHeightItem : minHeightItem);
    StackRows();
    if (tl::ScrollList* scroll = myScrollrect.get()) {
        scroll->elasticity = originElas;
        scroll->decelerationRate = originDeceler;
    }
}

float ButtonDownItem::RowHeight() const {
    const tl::UiRect* row = layoutEdit.get();
    return row ? row->sizeDelta.y : 0;
}

void ButtonDownItem::SetRowHeight(float height) const {
    // std::clamp needs minHeightItem to be no greater than maxHeightItem.
    if (tl::UiRect* row = layoutEdit.get())
        row->sizeDelta.y = std::clamp(height, minHeightItem, maxHeightItem);
}

void ButtonDownItem::StackRows() const {
    if (!listItems)
        return;
    float top = 0;
    for (int i = 0; i < listItems->childCount(); ++i) {
        tl::GameObject& row = listItems->child(i);
        tl::UiRect* rect = row.getComponent<tl::UiRect>();
        // Inactive rows take no space, so the rows below them move up.
        if (!rect || !row.activeSelf())
            continue;
        // Heights 80, 160 and 80 put the rows at 0, -80 and -240 and make the content 320 high.
        rect->setAnchoredPosition({rect->anchoredPosition().x, -top});
        top += rect->sizeDelta.y;
    }
    if (tl::UiRect* content = RectOf(objParent))
        content->sizeDelta.y = top;
}
