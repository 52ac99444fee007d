#pragma once
// An animation clip: a named stretch of time with a length and a wrap (loop, or once and stop at
// the end), events that call operations by name at clip times, and pose curves that move the
// parts of a procedural model: a child's local position, rotation (Euler degrees) or scale, or a
// float field of one of its components.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/lanes.h"
#include "platform/base/math.h"

namespace tl {

// ---- pose curves ---------------------------------------------------------------------------

enum class Interpolation { linear, smooth };

enum class PoseProperty { position, rotation, scale, field };

struct Keyframe {
    float time = 0;
    Vec3 value{};  // float fields use x only
};

struct PoseCurve {
    // Child path from the animated object ("Hips/Spine/ArmL"); empty for the object itself.
    std::string target;
    PoseProperty property = PoseProperty::position;
    // For fields: the component type's content name and the float field ("Image", "fillAmount").
    std::string componentType;
    std::string field;
    Interpolation interpolation = Interpolation::linear;
    std::vector<Keyframe> keys;  // at least one, times strictly increasing

    // The value at `time`; before the first key and after the last one the end keys hold.
    Vec3 sample(float time) const;
};

// Samples one curve time after time, as a playing clip does, with the values sample() gives:
// it keeps the two keys it sampled between last and their slopes, so that the next time
// costs no search for keys and no slopes worked out again until it passes the later key.
class CurveSampler {
  public:
    explicit CurveSampler(const PoseCurve& curve) : curve_(&curve) {}
    const PoseCurve& curve() const { return *curve_; }
    Vec3 sample(float time);

  private:
    static constexpr std::size_t kNoKeys = static_cast<std::size_t>(-1);
    // Finds the keys around `time`, which lies between the first key and the last one.
    void findKeys(float time);

    const PoseCurve* curve_;
    std::size_t key_ = kNoKeys;  // the key at or before the time sampled last; its next is after
    // The two keys' times and values, and for smooth curves their slopes.
    float keyTime_ = 0, nextTime_ = 0;
    Lanes value_{}, nextValue_{}, slope_{}, nextSlope_{};
};

// ---- events --------------------------------------------------------------------------------

struct AnimationEvent {
    float time = 0;
    std::string operation;
    std::string argument;
    // Where the operation is written, for errors: the content file and the field path.
    std::string file;
    std::string field;
};

// ---- the clip ------------------------------------------------------------------------------

struct AnimationClip {
    std::string file;  // the content file it came from, for messages
    std::string name;
    float length = 0;  // seconds at speed 1, > 0
    bool loop = false;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<PoseCurve> curves;
};

}  // namespace tl
