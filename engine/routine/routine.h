// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Kernel::Heat() {
//       while (budget > 0) { budget -= step; co_await beat; }   // beat: a WaitForSeconds member
//   }
//   StartRoutine(Heat());
//
// A Routine does nothing until a component starts it; then it runs at once up to its first wait.
// Waits: WaitForSeconds (scaled game time, made once and reused), NextFrame, EndOfFrame. A wait
// never completes in the frame it began, except EndOfFrame, which completes at the end of the
// same frame. Coroutine frames come from a small pooled allocator (routines are started often:
// every repeat is a fresh routine).
//
// Don't write routines as lambdas with captures: the captures die before the routine does.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/time.h"

namespace pw {

void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* p, std::size_t size);

class Routine {
public:
    // What a suspended routine waits for; the awaitables write it, the scheduler reads it when
    // the routine has suspended and files the routine accordingly. Ended is written when the
    // body returns or throws, so one read after a resume tells everything.
    enum class Wait : uint8_t { Ticks, NextFrame, EndOfFrame, Ended };

    struct promise_type {
        uint32_t slot = 0;  // scheduler slot, set when started
        Wait wait = Wait::NextFrame;
        Ticks waitTicks = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { wait = Wait::Ended; }
        void unhandled_exception();

        static void* operator new(std::size_t size) { return AllocateRoutineFrame(size); }
        static void operator delete(void* p, std::size_t size) { FreeRoutineFrame(p, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();  // never started
    }

    Handle Release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Waits `seconds` of scaled game time. Make it once (a member of the component) and reuse it.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds = 0.0f) : seconds_(seconds), ticks_(SecondsToTicks(seconds)) {}
    float seconds() const { return seconds_; }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::Wait::Ticks;
        h.promise().waitTicks = ticks_;
    }
    void await_resume() const noexcept {}

private:
    float seconds_;
    Ticks ticks_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::Wait::NextFrame; }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::Wait::EndOfFrame; }
    void await_resume() const noexcept {}
};

}  // namespace pw
