#pragma once
// The time within a playing clip or state. It moves on by clip seconds, wraps at the end of a
// loop or stops there, and reports each event it passes exactly once per pass, also when one
// frame jumps over several events or whole loops. An event at the time the playhead was set to
// (0 when a clip starts or a loop wraps) fires on the next advance.

#include <concepts>
#include <memory>
#include <span>
#include <type_traits>

#include "platform/animation/animation_clip.h"

namespace tl {

class Playhead {
  public:
    enum class Result {
        running,
        ended,        // a once-played stretch reached its end
        interrupted,  // an event asked to stop (its owner changed under it)
    };
    // The caller's handler for the events passed, called for each; it returns false to stop
    // at that event (the playhead stays where the event left it). It only refers to the
    // handler, which outlives the call: every player advances every frame, and a copy of a
    // handler that captures its player would be allocated each time.
    class EventSink {
      public:
        template <class Handler>
        requires(!std::same_as<std::remove_cvref_t<Handler>, EventSink> &&
                 std::is_invocable_r_v<bool, Handler&, const AnimationEvent&>)
            EventSink(Handler&& handler)
            : handler_(const_cast<void*>(static_cast<const void*>(std::addressof(handler)))),
              call_([](void* h, const AnimationEvent& event) -> bool {
                  return (*static_cast<std::remove_reference_t<Handler>*>(h))(event);
              }) {}
        bool operator()(const AnimationEvent& event) const { return call_(handler_, event); }

      private:
        void* handler_;
        bool (*call_)(void*, const AnimationEvent&);
    };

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
