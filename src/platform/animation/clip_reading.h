#pragma once
// Reads clips and their events from content, checking every value (a fault names the file and
// the field). Clip format:
//
//   { "name": "run", "length": 2.0, "loop": true,
//     "events": [ { "time": 1.0, "operation": "FootStep", "argument": "left" } ],
//     "curves": [ { "target": "Hips/LegL", "property": "rotation", "interpolation": "smooth",
//                   "keys": [ [0, [30, 0, 0]], [1, [-30, 0, 0]], [2, [30, 0, 0]] ] },
//                 { "target": "", "property": "Image.fillAmount", "keys": [ [0, 0], [2, 1] ] } ] }
//
// "property" is "position", "rotation" (Euler degrees) or "scale" with [x, y, z] values, or
// "Type.field" naming a field of a registered component type, with number values.

#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/content/content_node.h"

namespace tl {

AnimationClip readClip(const ContentNode& value);
// The events listed in `list` (which the file may leave out) of a clip or state of `length`
// seconds, sorted by time.
std::vector<AnimationEvent> readEvents(const ContentNode& list, float length);
// Sorts events by time, keeping the written order of events at one time.
void sortEvents(std::vector<AnimationEvent>& events);

}  // namespace tl
