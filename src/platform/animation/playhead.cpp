#include "platform/animation/playhead.h"

#include <algorithm>
#include <cmath>

namespace tl {
namespace {

// A frame spanning more loops than this (a very short clip after a long stall) fires the events
// of the last loops only, so that it cannot hang the frame.
constexpr int kMaxPassesPerAdvance = 256;

}  // namespace

void Playhead::reset(float time) {
    time_ = std::max(time, 0.0f);
    startPending_ = true;
}

bool Playhead::fireBetween(float from, float to, std::span<const AnimationEvent> events,
                           const EventSink& fire) {
    const bool includeStart = startPending_;
    startPending_ = false;
    for (const AnimationEvent& event : events) {
        if (event.time > to)
            break;
        if (event.time < from || (event.time == from && !includeStart))
            continue;
        // Set first: the event sees the playhead at its time, and may move it.
        time_ = event.time;
        if (!fire(event))
            return false;
    }
    return true;
}

Playhead::Result Playhead::advance(float delta, float length, bool loop,
                                   std::span<const AnimationEvent> events, const EventSink& fire) {
    // A NaN or infinite step (an infinite speed, or one times a zero frame) would never come
    // out of the wrap loop below; it stands still instead.
    if (!std::isfinite(delta) || delta < 0)
        delta = 0;
    if (length <= 0) {
        if (!fireBetween(0, 0, events, fire))
            return Result::interrupted;
        time_ = 0;
        return loop ? Result::running : Result::ended;
    }
    float from = std::min(time_, length);
    if (!loop && from >= length && !startPending_) {
        time_ = length;
        return Result::ended;
    }
    if (loop && from >= length)
        from = 0;
    float remaining = delta;
    int passes = 0;
    while (true) {
        const float to = from + remaining;
        if (to < length) {
            if (!fireBetween(from, to, events, fire))
                return Result::interrupted;
            time_ = to;
            return Result::running;
        }
        if (!fireBetween(from, length, events, fire))
            return Result::interrupted;
        if (!loop) {
            time_ = length;
            return Result::ended;
        }
        remaining = to - length;
        from = 0;
        startPending_ = true;
        if (++passes >= kMaxPassesPerAdvance)
            remaining = std::fmod(remaining, length);
        if (remaining <= 0) {
            time_ = 0;
            return Result::running;
        }
    }
}

}  // namespace tl
