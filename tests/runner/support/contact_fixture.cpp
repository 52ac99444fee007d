/*
 * Extends the runner's world with the things a collision acts on, and drives obstacles at a runner
 * who stays in place. The set-up fills the shared Modules fields with clips, sound players and
 * panels, then brings in the camera and the chaser, so a test can read the outcome of a contact
 * from those fields or from the fixture's pointers. A typical test builds a barrier, gives it a
 * speed, steps the world and then asks for the game state or a sound.
 */
#include "support/contact_fixture.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/sound_library.h"
#include "platform/audio/sound_player.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace tl::test {

void Conveyor::onPhysicsStep() {
    // The minus sign makes a positive speed approach the runner: at 14 units a second, a step of
    // 1/60 second moves the object about 0.23 along -z.
    transform().translate({0, 0, -speed * world().time().deltaTime});
}

namespace {

constexpr int kVoices = 8;

}  // namespace

void ContactFixture::SetUp() {
    RunnerFixture::SetUp();
    registerAudioComponents();
    // Headless, so the tests need no sound device while the players still report what they play.
    const AudioSystem& audio = world.addSystem<AudioSystem>(
        AudioDeviceOptions{.headless = true},
        SoundLibrary::loadFolder(std::string(TRAMLOOP_CONTENT_DIR) + "/sounds"));
    for (const auto& [clip, name] :
         {std::pair{&Modules::audioCollider, "Collider"},
          std::pair{&Modules::audioColliderDie, "ColliderDie"},
          std::pair{&Modules::audioBrokenGlass, "BrokenGlass"},
          std::pair{&Modules::audioParColSkis, "ParColSkis"},
          std::pair{&Modules::audioPoNear, "PoNear"}, std::pair{&Modules::audioPoFar, "PoFar"}}) {
        *clip = audio.sounds().find(name);
        // A missing clip ends the set-up here and names itself; the test body is then not run.
        ASSERT_TRUE(*clip) << name;
    }
    GameObject& voices = world.createObject("SoundPlayers");
    for (int i = 0; i < kVoices; ++i)
        Modules::audioSource.emplace_back(
            &world.createObject("Voice", &voices).addComponent<SoundPlayer>());
    // Without a move of its own to wait for, the camera follows the runner from the start.
    GameObject& rig = world.createObject("MainCamera");
    camera = &rig.addComponent<CameraController>();
    camera->originPoint = {0, 4.6f, -7.5f};
    camera->originAngle = {14, 0, 0};

    GameObject& enemy = world.instantiate(world.loadTemplate("templates/chaser.json"), {0, 0, -10},
                                          Quat::identity());
    enemy.setActive(true);
    chaser = enemy.getComponent<EnemyController>();
    ASSERT_NE(chaser, nullptr);

    saveMe = &world.createObject("mesSaveMeBox");
    // Hidden at the start, as is the cracked glass, so that an active panel later means that
    // something in the test showed it.
    saveMe->setActive(false);
    Modules::mesSaveMeBox = saveMe;
    crackGlass = &world.createObject("panelCrackGlass");
    crackGlass->setActive(false);
    Modules::panelCrackGlass = crackGlass;
    Modules::panelChallenge = &world.createObject("panelChallenge");

    // The new objects get 0.2 seconds of frames before the chaser is restarted, and one frame more
    // before the test begins.
    Frames(12);
    chaser->ReStart(false);
    Frames(1);
}

GameObject& ContactFixture::Barrier(const std::string& name, float x, float z, Vec3 size,
                                    TypeBarrier type, TypeFalling falling) {
    // Raised by half its height so that it stands on the ground at y = 0: a box 4.1 high has its
    // centre at 2.05.
    GameObject& box = Block(name, "MCG-Barrier", {x, size.y * 0.5f, z}, size);
    auto& record = box.addComponent<BarrierInformation>();
    record.typeBarrier = type;
    record.typeFalling = falling;
    return box;
}

void ContactFixture::Drive(GameObject& object, float speed) {
    object.addComponent<Conveyor>().speed = speed;
}

bool ContactFixture::Sounding(std::string_view name) const {
    for (const SoundPlayerRef& voice : Modules::audioSource) {
        // The order matters: the reference and the clip are each tested before they are used, as a
        // player may have no clip.
        if (voice && voice->isPlaying() && voice->clip() && voice->clip()->name() == name)
            return true;
    }
    return false;
}

void ContactFixture::RunUntilOver(float seconds) {
    // The result is dropped, so a time-out looks the same as the end of the game; a caller has to
    // check statusGame itself.
    RunUntil(seconds, [] { return Modules::statusGame == StatusGame::over; });
}

}  // namespace tl::test
