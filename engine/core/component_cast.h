// ComponentCast<T>(component): dynamic_cast<T*>, remembered per dynamic type.
//
// Component look-ups (GetComponent and friends) test every component of an object against the
// type asked for, and the UI, the automatic players and the game ask many times a frame. A
// dynamic_cast walks the class tree and compares type names at each step; but an object's
// dynamic type fixes whether it has a T part and where that part lies, so the answer for a
// type is kept (per T, per thread) and a later cast is one search of a small table. The engine's
// components use no virtual inheritance (a virtual base's place would vary with the complete
// type while an object is being built, and would make the remembered offset wrong).
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"

namespace pw {

// The remembered casts to one type: dynamic type -> offset of the T part, or none.
class CastMemo {
public:
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;

    // True with the offset when `type` was seen before.
    bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
        if (slots_.empty()) return false;
        for (std::size_t i = SlotOf(type);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[i];
            if (slot.type == type) {
                offset = slot.offset;
                return true;
            }
            if (!slot.type) return false;
        }
    }
    void Add(const std::type_info* type, std::ptrdiff_t offset);

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    std::size_t SlotOf(const std::type_info* type) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
    }
    std::vector<Slot> slots_;  // a power of two long, never more than half full
    std::size_t used_ = 0;
};

template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    thread_local CastMemo memo;
    const std::type_info* type = &typeid(*component);
    std::ptrdiff_t offset = 0;
    if (!memo.Find(type, offset)) {
        T* cast = dynamic_cast<T*>(component);
        memo.Add(type, cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component) : CastMemo::kNone);
        return cast;
    }
    return offset == CastMemo::kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
}

}  // namespace pw
