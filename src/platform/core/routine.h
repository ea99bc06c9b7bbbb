#pragma once
// Timed routines as C++20 coroutines. A routine runs eagerly inside its caller
// up to its first wait, then the engine resumes it:
//   co_await WaitForSeconds{0.5f};  // game time; resumes after the per-frame calls
//   co_await NextFrame{};           // after the per-frame calls of the next frame
//   co_await EndOfFrame{};          // after this frame has been drawn
// A routine ends with its component's object (destroyed or deactivated) or when
// stopped by hand; its frame is then destroyed without resuming.
#include "platform/core/coroutine_compat.h"
#include <exception>
#include <utility>

namespace pal {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeTime = 0;  // game time, for Seconds
        long frame = 0;       // frame in which the wait began
        bool finished = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool finished() const { return !h_ || h_.promise().finished; }
    promise_type& promise() { return h_.promise(); }
    void resume() { h_.resume(); }

private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
double gameTimeNow();
long frameNow();
}  // namespace detail

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().wakeTime = detail::gameTimeNow() + double(seconds);
        h.promise().frame = detail::frameNow();
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().frame = detail::frameNow();
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::EndOfFrame;
        h.promise().frame = detail::frameNow();
    }
    void await_resume() const noexcept {}
};

}  // namespace pal
