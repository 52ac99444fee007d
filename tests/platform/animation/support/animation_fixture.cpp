#include "animation_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/scene/field_traits.h"

namespace tl::test {

void Probe::describe(TypeBuilder<Probe>& type) {
    type.field("level", &Probe::level)
        .field("label", &Probe::label)
        .operation("Mark", &Probe::Mark);
}

void AnimationTest::SetUp() {
    registerAnimationComponents();
    ComponentRegistry::instance().add<Probe>();
    animation = &world.addSystem<AnimationSystem>();
    // A parameterised test's name has a slash ("FireOncePerPass/2"): one folder, not a
    // folder inside one that TearDown would leave behind.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '-');
    dir = std::filesystem::temp_directory_path() /
          ("tramloop-animation-" + std::to_string(::getpid()) + "-" + test);
    std::filesystem::create_directories(dir / "animation");
    world.setContentDirectory(dir);
    // Frames here may be long: lift the stall cap so each step hands on all of its time.
    world.time().maximumDeltaTime = 10;
}

void AnimationTest::TearDown() {
    std::filesystem::remove_all(dir);
}

void AnimationTest::write(const std::string& path, const std::string& text) const {
    std::ofstream(dir / path) << text;
}

ClipPlayer& AnimationTest::playerWith(const std::string& path, GameObject* object) {
    GameObject& owner = object ? *object : world.createObject("Model");
    ClipPlayer& player = owner.addComponent<ClipPlayer>();
    player.clips.push_back(animation->library().clipSet(world, path));
    return player;
}

StateAnimator& AnimationTest::animatorWith(const std::string& path, GameObject* object) {
    GameObject& owner = object ? *object : world.createObject("Panel");
    StateAnimator& animator = owner.addComponent<StateAnimator>();
    animator.setController(animation->library().controller(world, path));
    return animator;
}

void AnimationTest::run(int frames, float seconds) {
    for (int i = 0; i < frames; ++i)
        world.step(seconds);
}

}  // namespace tl::test
