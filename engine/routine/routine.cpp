#include "engine/platform/guarded_call.h"
#include "engine//routine/routine.h"

#include <exception>
#include <new>
#include <string>

#include "engine/platform/log.h"

namespace pw {

namespace {
// Free lists of coroutine frames in 64-byte size classes up to 1 KiB; larger frames use the
// global allocator. Frames are made and freed on the main thread; thread_local keeps any other
// thread correct anyway.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 16;

struct FreeNode {
    FreeNode* next;
};

struct FramePool {
    FreeNode* heads[kClasses] = {};
    ~FramePool() {
        for (FreeNode*& head : heads) {
            while (head) {
                FreeNode* n = head->next;
                ::operator delete(head);
                head = n;
            }
        }
    }
};

thread_local FramePool t_pool;

std::size_t ClassOf(std::size_t size) { return (size + kClass - 1) / kClass - 1; }
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeNode* n = t_pool.heads[c]) {
        t_pool.heads[c] = n->next;
        return n;
    }
    return ::operator new((c + 1) * kClass);
}

void FreeRoutineFrame(void* p, std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    n->next = t_pool.heads[c];
    t_pool.heads[c] = n;
}

void Routine::promise_type::unhandled_exception() {
    wait = Wait::Ended;
    GuardedCall("a routine (ended by it)", [] { std::rethrow_exception(std::current_exception()); });
}

}  // namespace pw
