#pragma once
// The time within a playing clip or state. It moves on by clip seconds, wraps at the end of a
// loop or stops there, and reports each event it passes exactly once per pass, also when one
// frame jumps over several events or whole loops. An event at the time the playhead was set to
// (0 when a clip starts or a loop wraps) fires on the next advance.

#include <functional>
#include <span>

#include "platform/animation/animation_clip.h"

namespace tl {

class Playhead {
  public:
    enum class Result {
        running,
        ended,        // a once-played stretch reached its end
        interrupted,  // an event asked to stop (its owner changed under it)
    };
    // Returns false to stop at that event: the playhead stays where the event left it.
    using EventSink = std::function<bool(const AnimationEvent&)>;

    float time() const { return time_; }
    // Puts the playhead at `time` (clamped to the stretch by the next advance).
    void reset(float time);

    Result advance(float delta, float length, bool loop, std::span<const AnimationEvent> events,
                   const EventSink& fire);

  private:
    // Fires the events in [from, to] (or (from, to] once the start has fired).
    bool fireBetween(float from, float to, std::span<const AnimationEvent> events,
                     const EventSink& fire);

    float time_ = 0;
    bool startPending_ = true;
};

}  // namespace tl
