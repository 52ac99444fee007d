#pragma once
// Waiting routines: C++20 coroutines that belong to a component and pause between frames.
//
//   Routine Blink(tl::Component& self) {
//       co_await tl::WaitSeconds{0.5f};        // scaled game time: stands still at time scale 0
//       co_await tl::WaitRealSeconds{0.5f};    // real time
//       co_await tl::WaitFrame{};              // the next frame
//       co_await tl::WaitUntil{[&] { return done; }};
//   }
//
// A routine runs at once until its first wait; the world resumes it in the frame phase after the
// frame updates. It ends when it returns, when it is stopped, or when its component is disabled,
// deactivated or destroyed (its frame is destroyed then, running destructors of its locals).

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace tl {

struct WaitSeconds {
    float seconds = 0;
};
struct WaitRealSeconds {
    float seconds = 0;
};
struct WaitFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { frame, scaledSeconds, realSeconds, condition };
    Kind kind = Kind::frame;
    float remaining = 0;
    std::function<bool()> condition;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // A NaN wait would never count down to its end; like a negative one it waits a frame.
        std::suspend_always await_transform(WaitSeconds w) {
            wait = {RoutineWait::Kind::scaledSeconds, w.seconds > 0 ? w.seconds : 0, {}};
            return {};
        }
        std::suspend_always await_transform(WaitRealSeconds w) {
            wait = {RoutineWait::Kind::realSeconds, w.seconds > 0 ? w.seconds : 0, {}};
            return {};
        }
        std::suspend_always await_transform(WaitFrame) {
            wait = {RoutineWait::Kind::frame, 0, {}};
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            wait = {RoutineWait::Kind::condition, 0, std::move(w.condition)};
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs until the next wait or the end; rethrows what the routine threw.
    void resume();
    RoutineWait& wait() { return handle_.promise().wait; }

  private:
    void reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace tl
