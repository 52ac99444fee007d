// Particle emitters in a scene: play, stop, is-playing and duration, child systems that follow
// their parent, the operations by name, and the particles drawn where the emitter stands.

#include "platform/render/particle_emitter.h"

#include <gtest/gtest.h>

#include "platform/scene/object.h"
#include "support/scene_fixture.h"

namespace tl::test {
namespace {

class ParticleEmitterTest : public SceneRenderTest {
  protected:
    // A one-shot spark effect in front of the camera with a looping child trail.
    void SetUp() override {
        // The base fixture goes first, since the scene loaded next relies on what it sets up.
        SceneRenderTest::SetUp();
        loadLitScene(R"({"name": "Sparks", "position": [0, 0, 5],
          "components": [{"type": "ParticleEmitter", "duration": 0.5, "loop": false, "rate": 60,
                          "lifetimeMin": 0.2, "lifetimeMax": 0.2, "speedMin": 0, "speedMax": 0,
                          "sizeMin": 1, "sizeMax": 1,
                          "colorOverLife": [{"time": 0, "color": [1, 0, 0, 1]},
                                            {"time": 1, "color": [1, 0, 0, 1]}]}],
          "children": [{"name": "Trail", "components": [{"type": "ParticleEmitter",
                          "duration": 1, "loop": true, "rate": 20}]}]})");
        // Borrowed pointers: the components belong to the objects in the world.
        sparks = world.find("Sparks")->getComponent<ParticleEmitter>();
        trail = world.find("Sparks/Trail")->getComponent<ParticleEmitter>();
    }

    void run(float seconds) {
        // Counts each frame as a sixtieth of a second. Rounding in the float sum can add a frame,
        // so the durations used below leave some margin.
        for (float t = 0; t < seconds; t += 1.0f / 60)
            frame();
    }

    ParticleEmitter* sparks = nullptr;
    ParticleEmitter* trail = nullptr;
};

TEST_F(ParticleEmitterTest, PlayStartsTheChildSystemsAndTheParticlesShowWhereTheEmitterIs) {
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_FLOAT_EQ(sparks->duration(), 0.5f);
    // Nothing red is drawn before Play, so red found later must come from the sparks.
    EXPECT_FALSE(centroid(frame(), reddish));

    ASSERT_TRUE(sparks->call("Play"));
    run(0.1f);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(trail->isPlaying());
    const auto drawn = centroid(render->lastFrame(), reddish);
    ASSERT_TRUE(drawn);
    // The emitter is straight ahead of the camera and its particles have no speed, so they gather
    // at the middle of the image.
    EXPECT_NEAR(drawn->x, kSize / 2.0f, 4);
    EXPECT_NEAR(drawn->y, kSize / 2.0f, 4);
}

TEST_F(ParticleEmitterTest, AOneShotEffectEndsWhenItsLastParticleDiesButALoopingChildGoesOn) {
    sparks->Play();
    // Half a second of emission, 0.2 for the last particle to die, and 0.1 to spare.
    run(0.5f + 0.2f + 0.1f);
    // The simulation speaks for this emitter alone, while isPlaying() on the component also counts
    // its children.
    EXPECT_FALSE(sparks->simulation().isPlaying());
    EXPECT_TRUE(sparks->isPlaying()) << "the looping child still plays";
    trail->Stop();
    run(1.1f);  // the trail's particles live one second
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_FALSE(centroid(render->lastFrame(), reddish));
}

TEST_F(ParticleEmitterTest, StopReachesTheChildSystemsAndASwitchedOffChildNoLongerCounts) {
    sparks->Play();
    run(0.1f);
    ASSERT_TRUE(sparks->call("Stop"));
    EXPECT_FALSE(sparks->simulation().isEmitting());
    EXPECT_FALSE(trail->simulation().isEmitting());

    // Played again so that the trail is running when it is switched off; otherwise its not
    // counting would prove nothing.
    sparks->Play();
    trail->gameObject().setActive(false);
    run(0.8f);
    EXPECT_FALSE(sparks->isPlaying());
}

TEST_F(ParticleEmitterTest, PausedTimeFreezesTheEffect) {
    sparks->Play();
    run(0.1f);
    const std::size_t alive = sparks->simulation().count();
    world.time().timeScale = 0;
    // One second outlasts both the emission and the particle lifetime, so without the freeze the
    // effect would be over and the count zero.
    run(1);
    EXPECT_EQ(sparks->simulation().count(), alive);
    EXPECT_TRUE(sparks->isPlaying());
}

}  // namespace
}  // namespace tl::test
