// The scenery effects: the bend drift, the signal light cycle, the height fog, the turning sky
// and props, the speed-lines angle and the gradient.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "platform/render/bend_settings.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "support/track_fixture.h"
#include "track/ChangeHeightFog.h"
#include "track/ChangeLightFence.h"
#include "track/CurvedController.h"
#include "track/Gradient.h"
#include "track/SceneryRotations.h"

namespace tl::test {
namespace {

using Scenery = TrackFixture;

// Drives each scenery effect with frames or direct calls and compares the numbers it leaves on
// cameras, materials, transforms and vertices. This fixture is for the bend: a CurvedController
// moves the four numbers of the BendSettings on its own object, a fixed step at a time, by an
// amount it draws and keeps until a limit is reached. The other effects use the plain track
// fixture and react to Modules in the same way, so a test sets the game state and then runs
// frames.
class Bend : public TrackFixture {
  protected:
    CurvedController& Controller(float start) {
        GameObject& object = world.createObject("CurvedWorld");
        bend = &object.addComponent<BendSettings>();
        // All four numbers share one start value, limits of -1 to 1 and a speed range of 0.1 to
        // 0.2, so a test can check any of them against the same bounds.
        bend->horizontalBend = bend->verticalBend = bend->horizontalBias = bend->verticalBias =
            start;
        auto& curved = object.addComponent<CurvedController>();
        curved.minXBend = curved.minYBend = curved.minXBias = curved.minYBias = -1;
        curved.maxXBend = curved.maxYBend = curved.maxXBias = curved.maxYBias = 1;
        curved.speedXBend = curved.speedYBend = curved.speedXBias =
            curved.speedYBias = {0.1f, 0.2f};
        return curved;
    }
    void Steps(int count) { Frames(count, world.time().fixedDeltaTime); }
    BendSettings* bend = nullptr;
};

TEST_F(Bend, EachNumberDriftsInAStraightLineUntilALimitThenDrawsANewStep) {
    CurvedController& curved = Controller(0);
    Steps(1);  // a first step is drawn: nothing moves yet
    EXPECT_EQ(bend->horizontalBend, 0);
    EXPECT_TRUE(curved.mesRunXBend);
    // The drawn amount is scaled by the game speed, which is why its bounds are too; it then stays
    // the same from step to step, so three steps move the number by three times as much.
    const float step = curved.valueXBend;
    EXPECT_GE(step, 0.1f * Modules::speedGame);
    EXPECT_LE(step, 0.2f * Modules::speedGame);
    Steps(3);
    EXPECT_NEAR(bend->horizontalBend, 3 * step, 1e-5f);
    EXPECT_NEAR(bend->verticalBias, 3 * curved.valueYBias, 1e-5f);
    // mesRunXBend drops only when the limit is met, and the number is held there exactly instead
    // of passing it by part of a step.
    while (curved.mesRunXBend)
        Steps(1);
    EXPECT_EQ(bend->horizontalBend, 1);  // held at the limit
    Modules::statusGame = StatusGame::over;
    // Outside play the drift pauses: twenty more steps must leave the number where it was.
    const float held = bend->verticalBend;
    Steps(20);
    EXPECT_EQ(bend->verticalBend, held);
}

TEST_F(Bend, ANumberOutsideItsLimitsIsClampedAtItsFirstDriftAndSpeedZeroHoldsIt) {
    CurvedController& curved = Controller(5);
    Modules::speedGame = 0;
    // The first step only draws an amount, which is 0 at speed zero; the second applies it and
    // pulls 5 back to the limit of 1.
    Steps(2);
    EXPECT_EQ(bend->horizontalBend, 1);  // the drawn step is 0, but 5 is past the limit
    EXPECT_FALSE(curved.mesRunXBend);
    // Now inside the limits, with every new draw again 0, so ten steps must not move it.
    bend->horizontalBend = 0.5f;
    Steps(10);
    EXPECT_EQ(bend->horizontalBend, 0.5f);
}

TEST_F(Bend, WithTheCurvedWorldOffTheControllerSwitchesItsObjectOff) {
    // Set before the controller is created, so that it finds the curved world off from its first
    // frame.
    Modules::curvedWorld = 0;
    CurvedController& curved = Controller(0.3f);
    Steps(5);
    EXPECT_FALSE(curved.gameObject().activeSelf());
    EXPECT_EQ(bend->horizontalBend, 0.3f);
}

TEST_F(Scenery, TheSignalLightCyclesRedGreenYellowOrRedGreenWithoutYellow) {
    for (const bool withYellow : {true, false}) {
        GameObject& object = world.createObject("Signal");
        object.addComponent<MeshRenderer>();
        auto& fence = object.addComponent<ChangeLightFence>();
        fence.lightRed.color = {1, 0, 0, 1};
        fence.lightGreen.color = {0, 1, 0, 1};
        if (withYellow)
            fence.lightYellow.emplace().color = {1, 1, 0, 1};
        // The light changes by itself after a time in this range; the test calls UpdateNewLight
        // directly and does not have to wait for it.
        fence.timeChange = {5, 10};
        std::vector<float> greens;
        std::vector<float> reds;
        Frames(1);
        for (int change = 0; change < 6; ++change) {
            fence.UpdateNewLight();
            const Color c = object.getComponent<MeshRenderer>()->material.color;
            reds.push_back(c.r);
            greens.push_back(c.g);
        }
        if (withYellow) {
            // Read the two lists together: (0, 1) is green, (1, 1) yellow and (1, 0) red. The
            // light begins at red, so the first change gives green.
            EXPECT_EQ(reds, (std::vector<float>{0, 1, 1, 0, 1, 1}));
            EXPECT_EQ(greens, (std::vector<float>{1, 1, 0, 1, 1, 0}));
        } else {
            EXPECT_EQ(reds, (std::vector<float>{0, 1, 0, 1, 0, 1}));
            EXPECT_EQ(greens, (std::vector<float>{1, 0, 1, 0, 1, 0}));
        }
        // Each change must leave the next one scheduled, or the cycle would stop after one colour.
        EXPECT_TRUE(fence.isInvoking("UpdateNewLight"));
    }
}

TEST_F(Scenery, HighInTheBalloonSceneTheFogThinsAndTheBackdropFades) {
    GameObject& camera = world.createObject("MainCamera");
    auto& view = camera.addComponent<Camera>();
    auto& fog = camera.addComponent<ChangeHeightFog>();
    auto& backdrop = world.createObject("FakeCity").addComponent<MeshRenderer>();
    fog.matBGFakeCity = &backdrop;
    GameObject& runner = world.createObject("Runner");
    Modules::mainCharacter = &runner;
    Modules::statusGame = StatusGame::flyScene;
    // The factor is 1 - height / 50. At 25 it is 0.5, giving 70 * 0.5 = 35, 130 * 0.5 = 65 and
    // alpha 0.5. Above 50 the values stop at 0, 30 and 0. Below the ground, at -10, it is 1.2: the
    // fog moves out to 84 and 156, but alpha stays at 1.
    const struct {
        float height, start, end, alpha;
    } cases[] = {
        {0, 70, 130, 1}, {25, 35, 65, 0.5f}, {50, 0, 30, 0}, {80, 0, 30, 0}, {-10, 84, 156, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        runner.transform().setPosition({0, c.height, 0});
        Frames(1, world.time().fixedDeltaTime);
        EXPECT_FLOAT_EQ(view.fogStart, c.start);
        EXPECT_FLOAT_EQ(view.fogEnd, c.end);
        EXPECT_FLOAT_EQ(backdrop.material.color.a, c.alpha);
    }
    fog.ResetValue();
    EXPECT_EQ(view.fogStart, 70);
    EXPECT_EQ(view.fogEnd, 130);
    EXPECT_EQ(backdrop.material.color.a, 1);
    Modules::statusGame = StatusGame::play;  // only the balloon scene moves the fog
    runner.transform().setPosition({0, 40, 0});
    Frames(1, world.time().fixedDeltaTime);
    EXPECT_EQ(view.fogStart, 70);
}

TEST_F(Scenery, TheSkyTurnsWithTimeExceptAtTheLowestEffectsAndPropsSpinAboutZ) {
    auto& sky = world.createObject("Sky").addComponent<MeshRenderer>();
    auto& turn = world.createObject("SkyTurn").addComponent<RotateSkyBox>();
    turn.myMatSky = &sky;
    turn.speed = 2;
    Frames(60);
    const float angle = sky.material.property(MaterialSettings::kRotation);
    EXPECT_NEAR(angle, 2 * static_cast<float>(world.time().time), 1e-4f);
    // At this level the sky keeps the angle it had; it does not go back to 0.
    Modules::reducedEffect = 2;
    Frames(30);
    EXPECT_EQ(sky.material.property(MaterialSettings::kRotation), angle);

    auto& spinner = world.createObject("Fan").addComponent<RotateZModels>();
    // The 30 degrees about y show that stopping returns the prop to this angle as a whole and does
    // not merely clear z.
    spinner.originAngle = {0, 30, 0};
    Frames(10, world.time().fixedDeltaTime);
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, 0, 1e-4f);
    spinner.StartRotate();
    Frames(10, world.time().fixedDeltaTime);  // 100 degrees a second for 0.2 s
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, 20, 1e-3f);
    spinner.StopRotate();
    EXPECT_NEAR(spinner.transform().localEulerAngles().y, 30, 1e-3f);
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, 0, 1e-3f);
}

// The upright screen gets -135, while the wide ones from 800 x 480 to 2400 x 800 all get -110. A
// height of 0 has no ratio, so the call reports false and the angle is not to be used.
TEST(SpeedLines, AreTurnedByTheShapeOfTheScreen) {
    const struct {
        int width, height;
        bool turned;
        float angle;
    } cases[] = {{480, 800, true, -135},
                 {800, 480, true, -110},
                 {1600, 800, true, -110},
                 {2400, 800, true, -110},
                 {800, 0, false, 0}};
    for (const auto& c : cases) {
        float angle = 0;
        EXPECT_EQ(RotateParticleSpeed::AngleFor(c.width, c.height, 15, angle), c.turned);
        if (c.turned) {
            EXPECT_FLOAT_EQ(angle, c.angle) << c.width;
        }
    }
}

TEST_F(Scenery, AGradientRunsFromItsEndColourAtTheBottomToItsStartColourAtTheTop) {
    auto& gradient = world.createObject("Title").addComponent<Gradient>();
    const auto at = [](float x, float y) { return Vertex2D{{x, y}, {}, {}}; };
    // The corners run from y = 10 to y = 30, so the colour must follow the position within the
    // mesh's own extent and not the raw coordinate.
    std::vector<Vertex2D> quad = {at(0, 10), at(50, 10), at(50, 30), at(0, 30)};
    gradient.ModifyMesh(quad);
    EXPECT_EQ(quad[0].color.r, 0);
    EXPECT_EQ(quad[2].color.r, 1);
    // The offset is taken off the position along the gradient: the middle goes from 0.5 to 0 and
    // the top from 1 to 0.5.
    gradient.Offset = 0.5f;
    std::vector<Vertex2D> line = {at(0, 0), at(0, 10), at(0, 20)};
    gradient.ModifyMesh(line);
    EXPECT_FLOAT_EQ(line[1].color.g, 0);
    EXPECT_FLOAT_EQ(line[2].color.g, 0.5f);
    gradient.GradientType = Gradient::Type::Horizontal;  // no extent along x: t = 0
    // All three vertices have x = 0, so the width is 0 and dividing by it would give no usable
    // number; every vertex must get this colour, with blue at 0.6.
    gradient.EndColor = {0.2f, 0.4f, 0.6f, 1};
    gradient.ModifyMesh(line);
    for (const Vertex2D& v : line)
        EXPECT_FLOAT_EQ(v.color.b, 0.6f);
}

}  // namespace
}  // namespace tl::test
