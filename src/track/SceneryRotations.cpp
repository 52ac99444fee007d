/*
 * Sets angles on scenery, each component working alone on its own object or material. The sky and
 * the speed lines are worked out afresh each frame from the clock and the screen size, so they
 * carry no error from frame to frame. The props add a small turn each physics step, scaled by the
 * step's length so that their speed does not depend on the step rate.
 */
#include "track/SceneryRotations.h"

#include <algorithm>

#include "core/Modules.h"
#include "platform/input/input_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace {

// From this effects level on the sky stands still.
constexpr int kStillSkyFrom = 2;

void SpinAboutZ(tl::Transform& transform, float degrees) {
    transform.rotate({0, 0, degrees});
}

}  // namespace

// ---- sky ----------------------------------------------------------------------------------------

void RotateSkyBox::describe(tl::TypeBuilder<RotateSkyBox>& type) {
    type.field("myMatSky", &RotateSkyBox::myMatSky).field("speed", &RotateSkyBox::speed);
}

void RotateSkyBox::onFrame() {
    // Levels 2 and above leave the material at the last angle it was given.
    if (Modules::reducedEffect >= kStillSkyFrom || !myMatSky)
        return;
    // The angle comes from the total game time, not from a sum of frames, so after a pause at a
    // high effects level the sky jumps to where the clock puts it.
    myMatSky->material.setProperty(std::string(tl::MaterialSettings::kRotation),
                                   static_cast<float>(world().time().time) * speed);
}

// ---- spinning props -----------------------------------------------------------------------------

void RotateQuads::describe(tl::TypeBuilder<RotateQuads>& type) {
    type.field("speedRotate", &RotateQuads::speedRotate);
}

void RotateQuads::onPhysicsStep() {
    // At 100 degrees per second, a step of 0.02 seconds turns the object 2 degrees.
    SpinAboutZ(transform(), speedRotate * world().time().fixedDeltaTime);
}

void RotateZModels::describe(tl::TypeBuilder<RotateZModels>& type) {
    type.field("speedRotate", &RotateZModels::speedRotate)
        .field("startStatus", &RotateZModels::startStatus)
        .field("originAngle", &RotateZModels::originAngle);
    type.operation("StartRotate", &RotateZModels::StartRotate)
        .operation("StopRotate", &RotateZModels::StopRotate);
}

void RotateZModels::StopRotate() {
    startStatus = false;
    // The rest pose is the stored originAngle, not the pose held when the spin began, so
    // originAngle must be set for any prop that does not rest at zero.
    transform().setLocalEulerAngles(originAngle);
}

void RotateZModels::onPhysicsStep() {
    if (startStatus)
        SpinAboutZ(transform(), speedRotate * world().time().fixedDeltaTime);
}

// ---- speed lines --------------------------------------------------------------------------------

void RotateParticleSpeed::describe(tl::TypeBuilder<RotateParticleSpeed>& type) {
    type.field("numChange", &RotateParticleSpeed::numChange);
}

bool RotateParticleSpeed::AngleFor(int width, int height, float numChange, float& angle) {
    if (height == 0)
        return false;  // a minimised window: keep the last angle
    // The whole-number division is what sorts the screens: 1080 by 1920 gives 0, 1920 by 1080
    // gives 1. With numChange 15 the first yields -135 and the second -135 + 25 = -110; a ratio of
    // 2 would yield -85 and is clamped to -110.
    const int q = width / height;
    angle = std::clamp((-120 - numChange) + numChange * static_cast<float>(q) * 1.6666666f, -135.0f,
                       -110.0f);
    return true;
}

void RotateParticleSpeed::onFrame() {
    const auto* input = world().system<tl::InputSystem>();
    float angle = 0;
    // Asked every frame, so a resized or turned screen is followed at once.
    if (input && AngleFor(input->screenWidth(), input->screenHeight(), numChange, angle))
        transform().setLocalEulerAngles({0, angle, 0});
}
