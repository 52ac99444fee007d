#pragma once
// Events waiting for a later frame (the lift of a scripted tap), kept in the order queued.
// Frames are queued in rising order, so the due ones are always at the front: taking them costs
// one step each, however many wait behind them.

#include <cstdint>
#include <deque>
#include <utility>

namespace tl {

template <class Event>
class FrameQueue {
  public:
    // `frame` is not earlier than the frame of any event queued before.
    void push(std::uint64_t frame, Event event) { waiting_.emplace_back(frame, std::move(event)); }

    // Hands every event due by `frame` to `take`, in the order queued.
    template <class Take>
    void takeDue(std::uint64_t frame, Take&& take) {
        while (!waiting_.empty() && waiting_.front().first <= frame) {
            take(std::move(waiting_.front().second));
            waiting_.pop_front();
        }
    }

    void clear() { waiting_.clear(); }
    bool empty() const { return waiting_.empty(); }

  private:
    std::deque<std::pair<std::uint64_t, Event>> waiting_;
};

}  // namespace tl
