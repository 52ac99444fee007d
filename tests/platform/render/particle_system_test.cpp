// The emission count of a particle system stays a count whatever rate its content asks for, and
// the same seed and steps give the same particles, to the bit, as they always have.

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

// Recorded from the simulation as it was first written: a change that makes particles cheaper to
// simulate must leave every one of them where it was (replays and screenshots depend on it).
TEST(ParticleSystem, TheSameSeedAndStepsGiveTheRecordedParticles) {
    ParticleSettings settings;
    settings.duration = 0.5f;
    settings.rate = 40;
    settings.bursts = {{0, 12}, {0.25f, 5}};
    settings.maxParticles = 30;
    settings.lifetimeMin = 0.3f;
    settings.lifetimeMax = 0.9f;
    settings.speedMin = 2;
    settings.speedMax = 6;
    settings.sizeMin = 0.1f;
    settings.sizeMax = 0.3f;
    settings.direction = {0, 1, 0.4f};
    settings.coneAngle = 50;
    settings.radius = 0.3f;
    settings.colorOverLife = {{0, {1, 0.9f, 0.5f, 1}}, {1, {1, 0.2f, 0.1f, 0}}};
    settings.endSizeFactor = 0.4f;
    settings.gravity = {0, -6, 0.5f};
    settings.seed = 7;
    struct Recorded {
        std::size_t index;
        Vec3 position;
        float size;
        float green;
        float alpha;
    };
    const struct {
        int frame;
        std::size_t count;
        std::vector<Recorded> sprites;
    } frames[] = {
        {20,
         30,  // at the cap
         {{0,
           {0x1.840226p+0f, 0x1.9d8532p+1f, 0x1.ec4bb4p+1f},
           0x1.1cc4bcp-3f,
           0x1.2a0e7p-1f,
           0x1.178256p-1f},
          {7,
           {0x1.26d444p+0f, 0x1.498b6ep+1f, 0x1.8f5034p+1f},
           0x1.231948p-3f,
           0x1.37fa74p-1f,
           0x1.2b65ccp-1f},
          {14,
           {0x1.47a428p+0f, 0x1.1de90ap+1f, 0x1.ec4f98p+1f},
           0x1.4533a2p-3f,
           0x1.142d24p-1f,
           0x1.f080fcp-2f},
          {21,
           {0x1.137bcp+0f, 0x1.2d15eap+1f, 0x1.30cd78p+2f},
           0x1.1c5ef8p-3f,
           0x1.aa35f4p-1f,
           0x1.ce9638p-1f},
          {28,
           {0x1.dd47c2p-1f, 0x1.0ac8e6p+1f, 0x1.45f618p+2f},
           0x1.02d772p-2f,
           0x1.bd0f3p-1f,
           0x1.e9836ap-1f}}},
        {49,
         26,
         {{0,
           {0x1.6a6fc4p+0f, 0x1.5287dp+1f, 0x1.7dfc62p+2f},
           0x1.9b723cp-4f,
           0x1.cae888p-3f,
           0x1.19c3p-5f},
          {7,
           {0x1.4a858cp+0f, 0x1.2df9d6p+1f, 0x1.c341e8p+2f},
           0x1.dd8328p-4f,
           0x1.515e3p-2f,
           0x1.7ac3f8p-3f},
          {14,
           {0x1.a5f136p+0f, 0x1.d8ae68p+0f, 0x1.ba505ep+2f},
           0x1.c7f6cap-3f,
           0x1.43c798p-1f,
           0x1.3c41b6p-1f},
          {21,
           {0x1.68d9dep+0f, 0x1.07a04ap+1f, 0x1.cee43cp+2f},
           0x1.0c3beep-2f,
           0x1.a1485p-1f,
           0x1.c1d504p-1f}}},
    };
    ParticleSystem system(settings);
    system.play();
    int frame = 0;
    for (const auto& recorded : frames) {
        // The emitter moves on and is turned, so the living trail behind it in world space.
        for (; frame <= recorded.frame; ++frame) {
            system.update(1.0f / 60, Mat4::trs({1, 2, 3.0f + 0.1f * static_cast<float>(frame)},
                                               Quat::euler({10, 30, 0}), {1, 1, 1}));
        }
        std::vector<ParticleSprite> sprites;
        system.collectSprites(sprites);
        ASSERT_EQ(sprites.size(), recorded.count) << "frame " << recorded.frame;
        for (const Recorded& want : recorded.sprites) {
            SCOPED_TRACE(testing::Message()
                         << "frame " << recorded.frame << ", particle " << want.index);
            const ParticleSprite& have = sprites[want.index];
            EXPECT_EQ(have.position, want.position);
            EXPECT_EQ(have.size, want.size);
            EXPECT_EQ(have.color.g, want.green);
            EXPECT_EQ(have.color.a, want.alpha);
        }
    }
}

}  // namespace
}  // namespace tl::test
