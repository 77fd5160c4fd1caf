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

#include "engine/base/ticks.h"

namespace pw {

void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* p, std::size_t size);

class WaitForSeconds;
struct NextFrame;
struct EndOfFrame;

class Routine {
public:
    // What a suspended routine waits for; each co_await writes it (through await_transform,
    // straight into the promise), the scheduler reads it when the routine has suspended and
    // files the routine accordingly. Ended is written when the body returns or throws, so one
    // read after a resume tells everything.
    enum class Wait : uint8_t { ForTicks, NextFrame, EndOfFrame, Ended };

    struct promise_type {
        uint32_t slot = 0;  // scheduler slot, set when started
        Wait wait = Wait::NextFrame;
        Ticks waitTicks = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { wait = Wait::Ended; }
        void unhandled_exception();

        // The only things a routine waits on.
        std::suspend_always await_transform(const WaitForSeconds& w) noexcept;
        std::suspend_always await_transform(NextFrame) noexcept;
        std::suspend_always await_transform(EndOfFrame) noexcept;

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
    Ticks ticks() const { return ticks_; }

private:
    float seconds_;
    Ticks ticks_;
};

// Waits until the next frame's routine step.
struct NextFrame {};

// Waits until the end of this frame (after destruction, before settings are flushed).
struct EndOfFrame {};

inline std::suspend_always Routine::promise_type::await_transform(const WaitForSeconds& w) noexcept {
    wait = Wait::ForTicks;
    waitTicks = w.ticks();
    return {};
}
inline std::suspend_always Routine::promise_type::await_transform(NextFrame) noexcept {
    wait = Wait::NextFrame;
    return {};
}
inline std::suspend_always Routine::promise_type::await_transform(EndOfFrame) noexcept {
    wait = Wait::EndOfFrame;
    return {};
}

}  // namespace pw
