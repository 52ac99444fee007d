#pragma once
// Reads clips and their events from content JSON, checking every value (a fault names the file
// and the field). Clip format:
//
//   { "name": "run", "length": 2.0, "loop": true,
//     "events": [ { "time": 1.0, "operation": "FootStep", "argument": "left" } ],
//     "curves": [ { "target": "Hips/LegL", "property": "rotation", "interpolation": "smooth",
//                   "keys": [ [0, [30, 0, 0]], [1, [-30, 0, 0]], [2, [30, 0, 0]] ] },
//                 { "target": "", "property": "Image.fillAmount", "keys": [ [0, 0], [2, 1] ] } ] }
//
// "property" is "position", "rotation" (Euler degrees) or "scale" with [x, y, z] values, or
// "Type.field" naming a float field of a registered component type, with number values.

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace tl {

class FieldReader;

AnimationClip readClip(const nlohmann::json& value, FieldReader& reader);
// Events of a clip or state of `length` seconds, sorted by time.
std::vector<AnimationEvent> readEvents(const nlohmann::json& list, float length,
                                       FieldReader& reader);

}  // namespace tl
