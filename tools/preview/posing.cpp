/*
 * Overwrites the local placement of the nodes that a clip's curves target, one curve at a time.
 * Properties without a curve keep their value, so a second pose on the same tree builds on the
 * first.
 */
#include "posing.h"

namespace tl {

std::vector<std::string> applyPose(ModelNode& root, const AnimationClip& clip, float time) {
    std::vector<std::string> missing;
    for (const PoseCurve& curve : clip.curves) {
        if (curve.property == PoseProperty::field)
            continue;  // component fields have no meaning in a still picture
        ModelNode* node = root.find(curve.target);
        if (!node) {
            // Added once per curve, so a target with both position and rotation curves appears
            // twice.
            missing.push_back(curve.target);
            continue;
        }
        const Vec3 value = curve.sample(time);
        switch (curve.property) {
            case PoseProperty::position:
                node->position = value;
                break;
            case PoseProperty::rotation:
                node->rotation = Quat::euler(value);
                break;
            case PoseProperty::scale:
                node->scale = value;
                break;
            case PoseProperty::field:
                break;
        }
    }
    return missing;
}

}  // namespace tl
