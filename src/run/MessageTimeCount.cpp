/*
 * Sets up the counting number under the dialog and ticks it down to the restart of the clock.
 * StartCount fills in the number's component before activating it, and each UpdateValueCount call
 * lowers and redraws the count until it reaches 0, where the time scale goes back to 1.
 */
#include "run/MessageTimeCount.h"

#include <string>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "run/MenuLabel.h"

void MessageTimeCount::describe(tl::TypeBuilder<MessageTimeCount>& type) {
    type.field("effectTimeShow", &MessageTimeCount::effectTimeShow)
        .field("pointShow", &MessageTimeCount::pointShow)
        .field("numberBegin", &MessageTimeCount::numberBegin)
        .field("textStartIn", &MessageTimeCount::textStartIn);
    type.operation("StartCount", &MessageTimeCount::StartCount);
}

void MessageTimeCount::StartCount() {
    MenuLabel::ApplyFont(textStartIn, MenuLabel::FontList::A);
    MenuLabel::SetText(textStartIn, AllLanguages::Text(AllLanguages::get().playStartIn));
    if (!effectTimeShow) {
        // Nothing would count down: the clock runs again at once.
        world().time().timeScale = 1;
        gameObject().setActive(false);
        return;
    }
    tl::GameObject& number = world().instantiate(*effectTimeShow, &gameObject());
    number.transform().setLocalPosition(pointShow);
    number.transform().setLocalRotation({});
    if (auto* count = number.getComponent<UpdateCountTime>()) {
        count->parentMe = &gameObject();
        count->timeBegin = numberBegin;
    }
    // Activation comes after the fields are filled, because onEnable is what draws timeBegin.
    number.setActive(true);
}

void UpdateCountTime::describe(tl::TypeBuilder<UpdateCountTime>& type) {
    type.field("parentMe", &UpdateCountTime::parentMe)
        .field("timeBegin", &UpdateCountTime::timeBegin)
        .field("myText", &UpdateCountTime::myText);
    type.operation("UpdateValueCount", &UpdateCountTime::UpdateValueCount);
}

void UpdateCountTime::onEnable() {
    ShowCount();
}

void UpdateCountTime::ShowCount() const {
    MenuLabel::SetText(myText, std::to_string(timeBegin));
}

void UpdateCountTime::UpdateValueCount() {
    // Starting at 3, the number shows 3 on enable, then 2, 1 and 0 on three calls, the third of
    // which restarts the clock. A start of 0 or less finishes on the first call.
    --timeBegin;
    ShowCount();
    if (timeBegin > 0)
        return;
    world().time().timeScale = 1;
    if (parentMe)
        parentMe->setActive(false);
    // The number is used up here; StartCount makes a fresh copy for the next pause.
    world().destroy(gameObject());
}
