#pragma once
// Small turning scenery: the sky's slow turn, spinning props, and the speed-lines effect turned
// to suit the shape of the screen.

#include <string_view>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace tl {
class MeshRenderer;
}

// Turns the sky material about its vertical axis (not at the lowest effects levels).
class RotateSkyBox : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "RotateSkyBox";
    static void describe(tl::TypeBuilder<RotateSkyBox>& type);

    tl::Handle<tl::MeshRenderer> myMatSky;
    float speed = 1.0f;  // degrees per second

  protected:
    void onFrame() override;
};

// Spins its object about its own z axis every physics step.
class RotateQuads : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "RotateQuads";
    static void describe(tl::TypeBuilder<RotateQuads>& type);

    float speedRotate = 100;  // degrees per second

  protected:
    void onPhysicsStep() override;
};

// Spins its object about its own z axis while started; stopping turns it back to rest.
class RotateZModels : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "RotateZModels";
    static void describe(tl::TypeBuilder<RotateZModels>& type);

    float speedRotate = 100;
    bool startStatus = false;
    tl::Vec3 originAngle{};  // the rest orientation, Euler degrees

    void StartRotate() { startStatus = true; }
    void StopRotate();

  protected:
    void onPhysicsStep() override;
};

// Turns the speed-lines effect to -135 degrees on an upright screen and -110 on a wide one.
class RotateParticleSpeed : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "RotateParticleSpeed";
    static void describe(tl::TypeBuilder<RotateParticleSpeed>& type);

    float numChange = 15;

    // The angle for a screen of `width` by `height`; none for a screen without height.
    static bool AngleFor(int width, int height, float numChange, float& angle);

  protected:
    void onFrame() override;
};
