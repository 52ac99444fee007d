#pragma once
// The curves of one clip tied to the parts of one model: each curve's target object (a child
// path from the animated object) and, for field curves, the component whose float field it
// drives. Targets are looked up once, when the clip starts; a missing target is logged and its
// curve skipped, so a model without an optional part still plays the rest of the clip.

#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/base/lanes.h"
#include "platform/scene/handle.h"

namespace tl {

class GameObject;
class Component;
struct FieldInfo;

class PoseBinding {
  public:
    PoseBinding() = default;
    PoseBinding(GameObject& root, const AnimationClip& clip);

    // Writes every bound curve's value at `time` (clip seconds) onto its target.
    void apply(float time);

  private:
    // Euler degrees to a rotation, keeping the turn about each axis: most bones turn about one
    // or two axes, and an angle that stays as it was needs no sine worked out again.
    class EulerTurns {
      public:
        Quat rotation(Vec3 degrees);

      private:
        Vec3 degrees_;
        Lanes yaw_{}, pitch_{}, roll_{};
        Quat rotation_;
        bool known_ = false;
    };
    struct Target {
        CurveSampler curve;
        Handle<GameObject> object;
        Handle<Component> component;  // field curves only
        const FieldInfo* field = nullptr;
        EulerTurns turns;  // rotation curves only
    };
    void applyField(Target& target, float value);

    const AnimationClip* clip_ = nullptr;
    std::vector<Target> targets_;
};

}  // namespace tl
