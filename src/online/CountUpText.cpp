/*
 * Animates a number label: CountTo sets the target and restarts the clock, and each frame then
 * shows the share of the target that matches the elapsed time until the duration is used up.
 */
#include "online/CountUpText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "run/MenuLabel.h"

void CountUpText::describe(tl::TypeBuilder<CountUpText>& type) {
    type.field("duration", &CountUpText::duration);
}

void CountUpText::CountTo(long long target) {
    target_ = target;
    elapsed_ = 0;
    // A duration of zero or less shows the target at once, which also keeps onFrame from dividing
    // by zero.
    counting_ = duration > 0 && target != 0;
    Show(counting_ ? 0 : target);
}

void CountUpText::CountOn(const ObjectRef& label, long long value) {
    if (auto* count = label ? label->getComponent<CountUpText>() : nullptr)
        count->CountTo(value);
    else
        MenuLabel::SetText(label, std::to_string(value));
}

void CountUpText::onFrame() {
    if (!counting_)
        return;
    elapsed_ += world().time().deltaTime;
    // Capped at 1 so a long last frame cannot overshoot; with target 200 and duration 1, 0.25 s
    // shows 50.
    const float done = std::min(1.0f, elapsed_ / duration);
    counting_ = done < 1;
    Show(static_cast<long long>(std::llround(static_cast<double>(target_) * done)));
}

void CountUpText::Show(long long value) {
    if (auto* text = gameObject().getComponent<tl::Text>())
        text->setText(std::to_string(value));
}
