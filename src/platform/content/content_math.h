#pragma once
// Reading the engine's math values from content, the same way in every kind of file:
//   numbers   a list of them, or one number standing for all ("scale": 2)
//   Vec3      [x, y, z]; placement uses the ranges of content_limits (position, scale, degrees)
//   Color     [r, g, b] or [r, g, b, a] with each from 0 to 1, or "#RRGGBB" / "#RRGGBBAA"

#include <limits>

#include "platform/base/math.h"
#include "platform/content/content_node.h"

namespace tl {

// The numbers a value accepts, both ends included (each component of a vector).
struct NumberRange {
    float low;
    float high;
};
constexpr NumberRange kAnyFloat{-std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::max()};
NumberRange positionRange();
NumberRange scaleRange();
NumberRange degreesRange();
NumberRange textSizeRange();

void readNumbers(const ContentNode& value, float* numbers, int count, NumberRange range);
Vec2 readVec2(const ContentNode& value, NumberRange range = kAnyFloat);
Vec3 readVec3(const ContentNode& value, NumberRange range = kAnyFloat);
Color readColor(const ContentNode& value);
// The same for fields the file may leave out.
Vec3 readVec3(const ContentNode& value, NumberRange range, Vec3 fallback);
Color readColor(const ContentNode& value, Color fallback);

}  // namespace tl
