// The emission count of a particle system stays a count whatever rate its content asks for.

#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

// The type registry the settings describe themselves to needs the component type complete.
#include "platform/scene/component.h"

namespace tl::test {
namespace {

TEST(ParticleSystem, AnyRateEmitsWithinTheCap) {
    const struct {
        float rate;
        std::size_t alive;
    } cases[] = {
        {10, 10},
        {1e12f, 500},  // far beyond what an int holds: filled to the cap, not wrapped to nothing
        {-1e12f, 0},
    };
    for (const auto& c : cases) {
        ParticleSettings settings;
        settings.rate = c.rate;
        settings.duration = 2;
        settings.lifetimeMin = settings.lifetimeMax = 5;
        ParticleSystem system(settings);
        system.play();
        for (int i = 0; i < 4; ++i)
            system.update(0.25f, Mat4{});
        EXPECT_EQ(system.count(), c.alive) << c.rate;
    }
}

}  // namespace
}  // namespace tl::test
