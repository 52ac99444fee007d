/*
 * Queues callbacks tagged with the number of the frame they were posted in; one falls due once
 * frameEnded has moved the counter past its tag.
 */
#include "platform/services/service_callbacks.h"

#include <algorithm>
#include <utility>

namespace tl {

std::vector<ServiceCallbacks::Pending>& ServiceCallbacks::pending() {
    static std::vector<Pending> queue;
    return queue;
}

std::uint64_t& ServiceCallbacks::frame() {
    static std::uint64_t current = 0;
    return current;
}

void ServiceCallbacks::post(Callback callback) {
    pending().push_back({frame(), std::move(callback)});
}

void ServiceCallbacks::deliverDue() {
    std::vector<Pending>& queue = pending();
    const std::uint64_t now = frame();
    // The stable partition keeps posting order. A callback tagged 5 stays queued while the frame
    // is 5 and runs at 6.
    const auto firstLater = std::stable_partition(
        queue.begin(), queue.end(), [now](const Pending& p) { return p.postedInFrame < now; });
    // Moved out before any runs, since a callback may post and reallocate the queue.
    std::vector<Pending> due(std::make_move_iterator(queue.begin()),
                             std::make_move_iterator(firstLater));
    queue.erase(queue.begin(), firstLater);
    for (Pending& p : due)
        p.callback();
}

void ServiceCallbacks::frameEnded() {
    ++frame();
}

void ServiceCallbacks::discardAll() {
    pending().clear();
}

}  // namespace tl
