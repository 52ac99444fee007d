/*
 * Counts a text up from 0 to a new score over physics steps while its colour and size swell and
 * then return. onStart records the resting look, which StartEffect needs to work out the change
 * per step, so it has to run first. StartEffect only prepares the values and raises mesEffect;
 * onPhysicsStep then does the work until it clears that flag.
 */
#include "run/EffectUpScore.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/base/rounding.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

namespace {

tl::Color Scaled(tl::Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a * f};
}
// A sign of 1 adds and -1 subtracts, which lets one helper serve both directions. Alpha is treated
// like the other channels and nothing is clamped.
tl::Color Added(tl::Color c, tl::Color d, float sign) {
    return {c.r + sign * d.r, c.g + sign * d.g, c.b + sign * d.b, c.a + sign * d.a};
}

}  // namespace

void EffectUpScore::describe(tl::TypeBuilder<EffectUpScore>& type) {
    using E = EffectUpScore;
    type.field("timeEffect", &E::timeEffect)
        .field("runTime", &E::runTime)
        .field("timeHalfEffect", &E::timeHalfEffect)
        .field("colorEffect", &E::colorEffect)
        .field("addSizeFont", &E::addSizeFont)
        .field("myText", &E::myText)
        .field("mesEffect", &E::mesEffect)
        .field("oldColor", &E::oldColor)
        .field("oldSize", &E::oldSize)
        .field("stepScore", &E::stepScore)
        .field("stepColor", &E::stepColor)
        .field("stepSize", &E::stepSize)
        .field("runUp", &E::runUp)
        .field("scoreNew", &E::scoreNew)
        .field("scoreRun", &E::scoreRun);
    type.operation("StartEffect", [](E& effect, std::string_view argument) {
        std::istringstream in{std::string(argument)};
        float score = 0;
        // An argument that does not start with a number leaves the effect as it was.
        if (in >> score)
            effect.StartEffect(score);
    });
}

void EffectUpScore::onStart() {
    // Integer division: a timeEffect of 5 gives a half of 2.
    timeHalfEffect = timeEffect / 2;
    if (const tl::Text* text = myText.get()) {
        oldColor = text->color;
        oldSize = text->size;
    }
}

void EffectUpScore::StartEffect(float score) {
    // At least one step each way, so a count shorter than two steps does not divide by zero.
    const float half = static_cast<float>(std::max(1, timeHalfEffect));
    scoreNew = score;
    stepScore = score / static_cast<float>(std::max(1, timeEffect));
    // The full difference divided by the steps of one half, so the rise ends at colorEffect.
    // Likewise an addSizeFont of 10 over 5 steps adds 2 each time.
    stepColor = Scaled(Added(colorEffect, oldColor, -1), 1 / half);
    stepSize = static_cast<float>(addSizeFont) / half;
    scoreRun = 0;
    runTime = 0;
    mesEffect = true;
    runUp = true;
}

void EffectUpScore::onPhysicsStep() {
    if (!mesEffect)
        return;
    tl::Text* text = myText.get();
    scoreRun += stepScore;
    Show(scoreRun);
    // Uses the same minimum of 1 as StartEffect, so the steps taken match the number divided by.
    // With a half of 5 there are five rising steps, one that turns round, five falling and one
    // that finishes.
    if (runTime < std::max(1, timeHalfEffect)) {
        ++runTime;
        // Without a text the counters still advance, so the effect comes to its end anyway.
        if (text) {
            const float sign = runUp ? 1.0f : -1.0f;
            text->color = Added(text->color, stepColor, sign);
            text->size = static_cast<float>(tl::roundToInt(text->size + sign * stepSize));
        }
        return;
    }
    if (runUp) {
        runUp = false;
        runTime = 0;
        return;
    }
    mesEffect = false;
    // The running sum need not land on the target, so the exact score is written last.
    Show(scoreNew);
    if (text) {
        // Size is rounded at each step and colour sums carry float error, so the recorded look is
        // put back instead of relying on the way down.
        text->color = oldColor;
        text->size = oldSize;
    }
}

void EffectUpScore::Show(float score) const {
    if (tl::Text* text = myText.get())
        text->setText(std::to_string(tl::roundToInt(score)));
}
