#pragma once
// The run camera. Before a run the camera plays its menu-to-run move in its own state-machine
// animator; once that move reaches the state "CameraMenuRun" the controller switches the animator
// off and follows the runner from behind and above, smoothing position and angles with a
// critically damped spring of time timeFollow. The runner changes that time for effect: almost
// rigid during a rising flight, loose after a crash.
//
// While following, the camera rises only 1 - 1 / numConver as much as a runner in a tunnel or
// under a ceiling, so low roofs stay in view. For a moment it may follow another object (a gate)
// or be parked at a fixed point (the bonus-road fly-over).
//
// Positions while following and parked are world positions; the resting point originPoint is
// the camera's local position under its rig, where the menu-to-run move ends.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class CameraController : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "CameraController";
    static void describe(tl::TypeBuilder<CameraController>& type);

    // The camera controller of the game scene; none before it was first shown.
    static CameraController* Main();

    // ---- follow tuning and state -----------------------------------------------------------
    // Smoothing time of position and angles, seconds; the larger, the looser.
    float timeFollow = 0.25f;
    float originTimeFollow = 0.25f;
    tl::Vec3 originDeltaPoint{0, 0, 0};
    tl::Vec3 originPoint{0, 0, 0};
    tl::Vec3 originAngle{0, 0, 0};
    tl::Vec3 deltaPoint{0, 0, 0};
    tl::Vec3 deltaAngle{0, 0, 0};
    bool mesStartFollow = false;
    tl::Vec3 velocityPoint{0, 0, 0};
    tl::Vec3 velocityRotate{0, 0, 0};
    ObjectRef objectFollow;

    // ---- height damping ----------------------------------------------------------------------
    float heightBasic = -1.0f;
    // The base when the followed object is below heightBasic.
    float heightUnder = -20.7f;
    float numConver = 2.5f;
    float heightMaxAllow = 15.0f;
    bool allowFollow = true;

    // ---- operations ---------------------------------------------------------------------------
    void ResetTimeFollow();
    void SetObjectFollow(tl::GameObject* newObject);
    // Parks the camera at `newPoint` with `newAngle` for `timeStay` seconds.
    void SetPointAngle(tl::Vec3 newPoint, tl::Vec3 newAngle, float timeStay, float newTimeFollow);
    void UpdateDeltaPoint(tl::Vec3 addMore);
    void ResetDeltaPoint();
    // Back to the resting point, waiting for the menu-to-run move again.
    void CallStart();
    void ResetPointAngle();
    void StartAllowFollow();
    void CheckDoneAnimation();
    // A rising flight tilts the camera's pitch offset towards 0 by `degrees`; ResetTimeFollow
    // puts it back.
    void DecreasePitch(float degrees);

    // ---- what the follow step aims at ---------------------------------------------------------
    // The offset from the followed object this frame: deltaPoint, its height damped in tunnels.
    tl::Vec3 FollowOffset() const;

  protected:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

  private:
    bool HeightDampingApplies() const;
    void Follow(const tl::GameObject& followed);
};
