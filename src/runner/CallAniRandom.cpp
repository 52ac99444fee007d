/*
 * Fires an animator trigger repeatedly at random intervals. onStart plans the first call, and each
 * CallAnimation plans the next one.
 */
#include "runner/CallAniRandom.h"

#include "core/Modules.h"
#include "platform/animation/state_animator.h"
#include "platform/base/random.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"

void CallAniRandom::describe(tl::TypeBuilder<CallAniRandom>& type) {
    type.field("myAnimator", &CallAniRandom::myAnimator)
        .field("nameTrigger", &CallAniRandom::nameTrigger)
        .field("timeRandom", &CallAniRandom::timeRandom)
        .operation("CallAnimation", &CallAniRandom::CallAnimation);
}

void CallAniRandom::onStart() {
    ScheduleNext();
}

void CallAniRandom::CallAnimation() {
    const tl::GameObject* parent = gameObject().parent();
    // The trigger is set only while this object, its parent and the main page are all active.
    const bool shown = gameObject().activeInHierarchy() &&
                       (!parent || parent->activeInHierarchy()) && Modules::containMainGame &&
                       Modules::containMainGame->activeInHierarchy();
    if (shown && myAnimator)
        myAnimator->setTrigger(nameTrigger);
    // Planned even when nothing was played; otherwise the chain would end the first time the page
    // is hidden.
    ScheduleNext();
}

void CallAniRandom::ScheduleNext() {
    invoke("CallAnimation", tl::Random::range(timeRandom.x, timeRandom.y));
}
