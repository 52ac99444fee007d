/*
 * Builds a small world around the real runner template and steps it by hand in frames of 1/60
 * second, so time passes only when a test asks for it. The set-up resets the shared Modules state,
 * registers the component types, adds the systems and then creates the ground and the runner. The
 * timing helpers all go through Frames, and the tear-down clears the shared state for the next
 * test.
 */
#include "support/runner_fixture.h"

#include "platform/animation/clip_player.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/register_physics.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/storage/settings_store.h"
#include "runner/RunnerComponents.h"
#include "track/TrackComponents.h"

namespace tl::test {

void RunnerFixture::SetUp() {
    // The store is opened in the test's own temporary folder before the state is restored, so
    // saved values from elsewhere stay out.
    SettingsStore::openCurrent(dir.path());
    Modules::RestoreInitialValues();
    registerAnimationComponents();
    registerRenderComponents();
    registerPhysicsComponents();
    registerRunnerComponents();
    // The worn boards, shoes and magnet carry the track's magnets.
    registerTrackComponents();
    world.setContentDirectory(TRAMLOOP_CONTENT_DIR);
    world.addSystem<InputSystem>();
    physics = &world.addSystem<PhysicsWorld>();
    animation = &world.addSystem<AnimationSystem>();
    RenderSystemOptions drawNothing;
    drawNothing.output = RenderOutput::none;
    world.addSystem<RenderSystem>(drawNothing);

    // Centred at -0.2 with a height of 0.4, its top lies at y = 0, where the runner stands.
    ground = &Block("Ground", "MCG-Terrain", {0, -0.2f, 0}, {16, 0.4f, 40});
    runner = &world.instantiate(world.loadTemplate("templates/runner_001.json"), {0, 0, 0},
                                Quat::identity());
    hero = runner->getComponent<HeroController>();
    ASSERT_NE(hero, nullptr);
    Modules::mainCharacter = runner;
    Modules::gameGuide = "NO";
    Modules::statusGame = StatusGame::play;
    // The runner gets one frame in the world before the restart, then half a second to settle into
    // its run.
    Frames(1);
    hero->ReStart();
    Run(0.5f);
}

void RunnerFixture::TearDown() {
    // Modules outlives the fixture, so it is reset here, while the world that its pointers lead
    // into still exists.
    Modules::RestoreInitialValues();
    SettingsStore::setCurrent(nullptr);
}

void RunnerFixture::Frames(int count) {
    for (int i = 0; i < count; ++i)
        world.step(kFrame);
}

void RunnerFixture::Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame; a plain cast could turn a product just under 24 into
    // 23.
    Frames(static_cast<int>(seconds / kFrame + 0.5f));
}

bool RunnerFixture::RunUntil(float seconds, const std::function<bool()>& done) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
        // Tested before each frame, so a condition that already holds costs no time, and once more
        // after the last frame.
        if (done())
            return true;
        Frames(1);
    }
    return done();
}

GameObject& RunnerFixture::Block(const std::string& name, const std::string& layer, Vec3 centre,
                                 Vec3 size) {
    GameObject& block = world.createObject(name);
    block.setLayer(*world.layers().add(layer));
    block.transform().setPosition(centre);
    block.addComponent<BoxCollider>().setSize(size);
    return block;
}

std::string RunnerFixture::ClipNow() const {
    // Returns a copy, so a test can keep the name while the runner changes clips.
    return std::string(hero->aniHero->currentClipName());
}

bool RunnerFixture::ClipPlaying() const {
    return hero->aniHero->isPlaying();
}

}  // namespace tl::test
