// The playhead on its own: steps that are not finite numbers.

#include "platform/animation/playhead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tl {
namespace {

// An infinite step could be wrapped by the clip's length without end, and NaN fails every ordered
// comparison, so such steps must change nothing, looping or not.
TEST(Playhead, StepsThatAreNotFiniteStandStillInsteadOfSpinning) {
    const std::vector<AnimationEvent> events{{0.5f, "Half", "", "", ""}};
    for (const float step :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(step);
        for (const bool loop : {true, false}) {
            Playhead playhead;
            // Moves to 0.25 first, short of the event at 0.5, so that a rewind, a jump to the end
            // or a fired event would all show.
            playhead.advance(0.25f, 1, loop, events, [](const AnimationEvent&) { return true; });
            int fired = 0;
            const Playhead::Result result =
                playhead.advance(step, 1, loop, events, [&](const AnimationEvent&) {
                    ++fired;
                    return true;
                });
            EXPECT_EQ(result, Playhead::Result::running);
            EXPECT_FLOAT_EQ(playhead.time(), 0.25f);
            EXPECT_EQ(fired, 0);
        }
    }
}

}  // namespace
}  // namespace tl
