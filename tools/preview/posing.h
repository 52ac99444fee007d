#pragma once
// Puts a model tree into the pose of a clip at a time, as the clip player does to scene objects:
// each position, rotation (Euler degrees) or scale curve sets its target's local value.

#include <string>
#include <vector>

#include "model_tree.h"
#include "platform/animation/animation_clip.h"

namespace tl {

// Returns the curve targets that name no node (their curves are skipped).
std::vector<std::string> applyPose(ModelNode& root, const AnimationClip& clip, float time);

}  // namespace tl
