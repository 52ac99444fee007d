#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/animation/clip_player.h"
#include "platform/content/content_file.h"
#include "platform/scene/object.h"
#include "support/content_fixture.h"

namespace tl::test {
namespace {

// The clip names the runner's clip fields name (each field without its "ani" prefix).
const char* const kRunnerClips[] = {"runNormal",
                                    "runMagnet",
                                    "runSkis",
                                    "runSkisMagnet",
                                    "runRocket",
                                    "runRocketMagnet",
                                    "runJumper",
                                    "runCable",
                                    "runCableMagnet",
                                    "runBonus",
                                    "jumpPower",
                                    "jumpMagnetPower",
                                    "jumpSkisPower",
                                    "jumpSkisMagnetPower",
                                    "jumpNormal",
                                    "jumpMagnet",
                                    "jumpSkis",
                                    "jumpSkisMagnet",
                                    "downNormal",
                                    "downMagnet",
                                    "downSkis",
                                    "downSkisMagnet",
                                    "leftNormal",
                                    "rightNormal",
                                    "leftMagnet",
                                    "rightMagnet",
                                    "leftRocket",
                                    "rightRocket",
                                    "leftRocketMagnet",
                                    "rightRocketMagnet",
                                    "leftCable",
                                    "rightCable",
                                    "leftCableMagnet",
                                    "rightCableMagnet",
                                    "leftSkis",
                                    "rightSkis",
                                    "leftSkisMagnet",
                                    "rightSkisMagnet",
                                    "leftSkisWall",
                                    "rightSkisWall",
                                    "leftSkisWallMagnet",
                                    "rightSkisWallMagnet",
                                    "fallNormal",
                                    "fallMagnet",
                                    "fallSkis",
                                    "fallSkisMagnet",
                                    "fallRocket",
                                    "fallJumper",
                                    "fallCable",
                                    "dieFront",
                                    "dieBack",
                                    "dieBackScene",
                                    "dieCatch",
                                    "moveUp",
                                    "moveDown",
                                    "driver",
                                    "idleMenu",
                                    "actionMenu",
                                    "ohNoMenu",
                                    "sideLeft",
                                    "sideRight",
                                    "callSkis"};
const char* const kChaserClips[] = {"run", "jump", "fall", "stan", "attack", "idleStart"};

std::string curveKey(const PoseCurve& curve) {
    return curve.target + " " + std::to_string(static_cast<int>(curve.property));
}

// A looping curve ends where it began; a full turn counts as no turn.
bool sameAtTheLoop(const PoseCurve& curve) {
    const Vec3 gap = curve.keys.back().value - curve.keys.front().value;
    for (int axis = 0; axis < 3; ++axis) {
        const float g = curve.property == PoseProperty::rotation ? std::remainder(gap[axis], 360.0f)
                                                                 : gap[axis];
        if (std::abs(g) > 1e-3f)
            return false;
    }
    return true;
}

// The figures' clip files; the interface's animations under animation/ui drive interface
// component fields and are checked with the interface.
TEST_F(ContentTest, EveryFigureAnimationFileParses) {
    for (const std::string& path : files("animation")) {
        if (path.find('/', std::string("animation/").size()) != std::string::npos)
            continue;
        SCOPED_TRACE(path);
        if (readContentFile(world.contentDirectory(), path).root().has("clips"))
            EXPECT_FALSE(clips(path)->clips().empty());
        else
            EXPECT_TRUE(animation->library().controller(world, path));
    }
}

TEST_F(ContentTest, RunnerAndChaserHaveEveryClipTheirControllersPlay) {
    for (const char* name : kRunnerClips)
        EXPECT_TRUE(clips(kRunner.clipPath)->find(name)) << name;
    for (const char* name : kChaserClips)
        EXPECT_TRUE(clips(kChaser.clipPath)->find(name)) << name;
}

TEST_F(ContentTest, EveryCurveTargetsABoneOfItsRig) {
    for (const RiggedActor& actor : {kRunner, kChaser}) {
        const GameObject& bones = rig(actor.templatePath);
        for (const AnimationClip& clip : clips(actor.clipPath)->clips()) {
            for (const PoseCurve& curve : clip.curves) {
                EXPECT_FALSE(curve.target.empty()) << clip.name << ": the root is the game's";
                EXPECT_NE(bones.findPath(curve.target), nullptr)
                    << actor.clipPath << " " << clip.name << ": " << curve.target;
            }
        }
    }
}

// Clips play with no cross-fade: each must set every bone any clip moves (or a pose would leak
// from the clip before), run its keys over its whole length, and loop without a jump.
TEST_F(ContentTest, EveryClipPosesTheWholeBodyOverItsWholeLength) {
    for (const RiggedActor& actor : {kRunner, kChaser}) {
        std::set<std::string> moved;
        for (const AnimationClip& clip : clips(actor.clipPath)->clips()) {
            for (const PoseCurve& curve : clip.curves)
                moved.insert(curveKey(curve));
        }
        for (const AnimationClip& clip : clips(actor.clipPath)->clips()) {
            SCOPED_TRACE(std::string(actor.clipPath) + " " + clip.name);
            std::set<std::string> own;
            for (const PoseCurve& curve : clip.curves) {
                own.insert(curveKey(curve));
                if (curve.keys.size() < 2)
                    continue;
                EXPECT_FLOAT_EQ(curve.keys.front().time, 0) << curve.target;
                EXPECT_NEAR(curve.keys.back().time, clip.length, 1e-4) << curve.target;
                if (clip.loop) {
                    EXPECT_TRUE(sameAtTheLoop(curve)) << curve.target << " jumps at the loop";
                }
            }
            EXPECT_EQ(own, moved);
        }
    }
}

// Seconds of play the run logic waits on: the run-in lasts the dismay clip at speed 1, a roll
// lasts its clip at 3 x 1.0, lane changes play at 3 x 0.75, jumps at 3 x 1.75, the mount and
// the balloon and crash clips at 3. Each must be short enough to keep the game responsive and
// long enough to read.
TEST_F(ContentTest, ClipsLastWhatTheRunLogicWaitsFor) {
    struct Case {
        const char* clip;
        float speed;
        float shortest;
        float longest;
        bool loop;
    };
    const auto set = clips(kRunner.clipPath);
    for (const Case& c : {
             Case{"ohNoMenu", 1, 1.0f, 2.5f, false},
             Case{"actionMenu", 1, 1.0f, 5.0f, true},
             Case{"idleMenu", 1, 1.0f, 5.0f, true},
             Case{"runNormal", 3, 0.4f, 1.0f, true},
             Case{"downNormal", 3, 0.4f, 1.0f, false},
             Case{"downSkis", 3, 0.4f, 1.0f, false},
             Case{"leftNormal", 2.25f, 0.25f, 0.6f, false},
             Case{"rightSkis", 2.25f, 0.25f, 0.6f, false},
             Case{"jumpNormal", 5.25f, 0.5f, 1.2f, false},
             Case{"jumpSkis", 5.25f, 0.5f, 1.2f, false},
             Case{"callSkis", 3, 0.3f, 0.8f, false},
             Case{"moveUp", 3, 0.5f, 1.5f, false},
             Case{"moveDown", 3, 0.5f, 1.5f, false},
             Case{"dieFront", 3, 0.5f, 1.5f, false},
             Case{"dieCatch", 3, 0.5f, 1.5f, false},
         }) {
        const AnimationClip* clip = set->find(c.clip);
        ASSERT_TRUE(clip) << c.clip;
        const float seconds = clip->length / c.speed;
        EXPECT_GE(seconds, c.shortest) << c.clip;
        EXPECT_LE(seconds, c.longest) << c.clip;
        EXPECT_EQ(clip->loop, c.loop) << c.clip;
    }
    // The chaser's idle plays through the whole menu with its wrap left as the clip sets it.
    EXPECT_TRUE(clips(kChaser.clipPath)->find("idleStart")->loop);
    EXPECT_TRUE(clips(kChaser.clipPath)->find("run")->loop);
}

// The real engine path: a runner copied from its template plays a clip through its own clip
// player, and every bone takes the pose its curves give at that time.
TEST_F(ContentTest, ClipsPoseTheBonesOfARunnerCopiedFromItsTemplate) {
    GameObject& runner = world.instantiate(rig(kRunner.templatePath));
    ClipPlayer* player = runner.getComponent<ClipPlayer>();
    ASSERT_NE(player, nullptr);
    for (const char* name : {"runNormal", "downNormal", "actionMenu"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(player->play(name));
        for (int frame = 0; frame < 9; ++frame)
            world.step(1.0f / 60);
        const float time = player->clip(name)->time();
        EXPECT_GT(time, 0);
        for (const PoseCurve& curve : player->clip(name)->clip().curves) {
            const GameObject* bone = runner.findPath(curve.target);
            ASSERT_NE(bone, nullptr) << curve.target;
            const Vec3 want = curve.sample(time);
            if (curve.property == PoseProperty::rotation) {
                const Quat have = bone->transform().localRotation();
                const Quat expected = Quat::euler(want);
                const float alike = std::abs(have.x * expected.x + have.y * expected.y +
                                             have.z * expected.z + have.w * expected.w);
                EXPECT_NEAR(alike, 1, 1e-4) << curve.target;
            } else if (curve.property == PoseProperty::position) {
                EXPECT_LT((bone->transform().localPosition() - want).length(), 1e-4)
                    << curve.target;
            }
        }
    }
}

}  // namespace
}  // namespace tl::test
