#pragma once
// Timed routines as C++20 coroutines:
//   Routine Tower::Shooting() { for (;;) { Shoot(); co_await WaitSeconds(rof); } }
// A routine belongs to a component (Component::StartRoutine) and is stopped for good when the
// component's object is deactivated or destroyed; reactivation does not resume it.

#include "engine/CoroutineCompat.h"
#include <exception>
#include <cstdint>
#include <utility>

namespace qm {

enum class WaitKind { None, NextFrame, Scaled, Real };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    float seconds = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_{};
};

namespace detail {
struct WaitAwaitable {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits this many seconds of scaled game time.
inline detail::WaitAwaitable WaitSeconds(float seconds) { return {{WaitKind::Scaled, seconds}}; }
/// Waits this many seconds of real time, whatever the game speed.
inline detail::WaitAwaitable WaitRealSeconds(float seconds) { return {{WaitKind::Real, seconds}}; }
/// Waits until the next simulation step.
inline detail::WaitAwaitable NextFrame() { return {{WaitKind::NextFrame, 0}}; }

/// Identifies a started routine so that it can be stopped.
struct RoutineId {
    uint64_t value = 0;
    bool IsNull() const { return value == 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace qm
