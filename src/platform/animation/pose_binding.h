#pragma once
// The curves of one clip tied to the parts of one model: each curve's target object (a child
// path from the animated object) and, for field curves, the component whose float field it
// drives. Targets are looked up once, when the clip starts; a missing target is logged and its
// curve skipped, so a model without an optional part still plays the rest of the clip.

#include <vector>

#include "platform/animation/animation_clip.h"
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
    struct Target {
        const PoseCurve* curve = nullptr;
        Handle<GameObject> object;
        Handle<Component> component;  // field curves only
        const FieldInfo* field = nullptr;
    };
    void applyField(Target& target, float value);

    const AnimationClip* clip_ = nullptr;
    std::vector<Target> targets_;
};

}  // namespace tl
