// The count-up on the result pages' numbers: twelve steps for a count of ten that pass the score
// by up to one step and settle on it, swelling and settling back, and short counts that do not
// divide by zero; the stretching label.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "run/EffectUpScore.h"
#include "run/UiBehaviours.h"

namespace tl::test {
namespace {

// Runs a count-up on a text label and checks what the label shows on the way and where it comes to
// rest. Effect builds a label of known size and colour, runs one world step so that the component
// has started before StartEffect is called, and points text at the new label. Shown therefore
// reads the label of the latest effect. The stretching label at the end uses a world of its own.
class CountUp : public ::testing::Test {
  protected:
    EffectUpScore& Effect(int steps) {
        GameObject& object = world.createObject("Score");
        text = &object.addComponent<Text>();
        text->size = 20;
        text->color = {1, 1, 1, 1};
        auto& effect = object.addComponent<EffectUpScore>();
        effect.timeEffect = steps;
        effect.myText = text;
        world.step(0.02f);  // started
        return effect;
    }
    // std::stoi throws on text that does not begin with a number, so an empty label fails the test
    // instead of reading as zero.
    int Shown() const { return std::stoi(text->text()); }

    World world;
    Text* text = nullptr;
};

TEST_F(CountUp, TenStepsCountForTwelveStepsPassingTheScoreByAStepAndSettleOnIt) {
    EffectUpScore& effect = Effect(10);
    effect.StartEffect(100);
    int steps = 0;
    int most = 0;
    float biggest = 0;
    // The limit of 100 ends the loop if mesEffect never clears; the count of 12 below then fails.
    while (effect.mesEffect && steps < 100) {
        world.step(0.02f);
        ++steps;
        most = std::max(most, Shown());
        biggest = std::max(biggest, text->size);
    }
    EXPECT_EQ(steps, 12);
    // Ten steps to 100 make 10 a step, so one step past the score is 110.
    EXPECT_EQ(most, 110);
    EXPECT_EQ(Shown(), 100);
    EXPECT_FLOAT_EQ(biggest, 25);
    EXPECT_FLOAT_EQ(text->size, 20);
    EXPECT_EQ(text->color, (Color{1, 1, 1, 1}));
}

TEST_F(CountUp, ACountOfOneOrNoStepsStillEndsOnTheScore) {
    for (const int steps : {0, 1}) {
        SCOPED_TRACE(steps);
        EffectUpScore& effect = Effect(steps);
        effect.StartEffect(7);
        for (int i = 0; i < 10 && effect.mesEffect; ++i)
            world.step(0.02f);
        EXPECT_FALSE(effect.mesEffect);
        EXPECT_EQ(Shown(), 7);
        EXPECT_TRUE(std::isfinite(text->size));
        EXPECT_FLOAT_EQ(text->size, 20);
    }
}

TEST(AutoScale, TheBackgroundStretchesWithTheTextAndTheLabelKeepsItsMargin) {
    World world;
    GameObject& back = world.createObject("Back");
    back.addComponent<UiRect>().sizeDelta = {120, 40};
    GameObject& label = world.createObject("Label", &back);
    label.addComponent<UiRect>().sizeDelta = {100, 30};
    label.addComponent<Text>().setText("ABCDEFGHIJ");
    label.addComponent<AutoScaleUILabel>().background = &back;
    world.step(0.02f);
    // The label's own 100 plus 7 for each of the ten letters gives 170; the label then stays 20
    // narrower, the gap it began with (120 - 100).
    EXPECT_FLOAT_EQ(back.getComponent<UiRect>()->sizeDelta.x, 100 + 10 * 7);
    EXPECT_FLOAT_EQ(label.getComponent<UiRect>()->sizeDelta.x, 170 - 20);
    EXPECT_FLOAT_EQ(back.getComponent<UiRect>()->sizeDelta.y, 40);
}

}  // namespace
}  // namespace tl::test
