#pragma once
// Answers of the outside services (social network, adverts, games service, ...) waiting for the
// main thread. A service posts its answer the moment it has one; the answer runs at the start of
// a later frame, never inside the call that asked for it, so callers see the same order of
// events as with the real SDKs.

#include <cstdint>
#include <functional>
#include <vector>

namespace tl {

class ServiceCallbacks {
  public:
    using Callback = std::function<void()>;

    // Queues `callback` for the start of the next frame.
    static void post(Callback callback);
    // Runs every callback posted in an earlier frame, in posting order (the services system
    // calls this at the start of each frame). Callbacks they post wait for a later frame.
    static void deliverDue();
    // Marks the end of a frame: what is posted from now on belongs to the next one.
    static void frameEnded();
    // Drops every waiting callback (a world shutting down).
    static void discardAll();

  private:
    struct Pending {
        std::uint64_t postedInFrame;
        Callback callback;
    };
    static std::vector<Pending>& pending();
    static std::uint64_t& frame();
};

}  // namespace tl
