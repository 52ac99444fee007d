#pragma once
// The world's clocks. Scaled time stops when `timeScale` is 0 (that is how the game pauses);
// real time always runs. Physics advances in fixed steps of `fixedDeltaTime` of scaled time.

#include <cstdint>

namespace tl {

struct Time {
    // Seconds of the current frame, scaled and unscaled.
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    // Scaled and real seconds since the world started.
    double time = 0;
    double unscaledTime = 0;
    // Length of one physics step; inside a step `deltaTime` reads this value.
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    // Frames completed since start.
    std::uint64_t frameCount = 0;
    // Cap on the scaled time one frame may hand to physics, so a stall does not spiral.
    float maximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace tl
