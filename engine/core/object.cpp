/*
 * Ties an Object's slot to its lifetime: construction fills one, destruction frees it. Cloning
 * splits this in two: Reserve takes an empty slot, then the copy constructor fills it through
 * Place, with pendingCopyHandle carrying the handle across. Until then Remap::Find can already
 * hand out handles to copies not yet built.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/type_name.h"

namespace pw {

SlotTable<Object*> ObjectTable::slots_;
const ObjectTable::Remap* ObjectTable::activeRemap = nullptr;
Handle Object::pendingCopyHandle{};

Handle ObjectTable::Reserve() { return slots_.Acquire(nullptr); }

Handle ObjectTable::Allocate(Object* object) { return slots_.Acquire(object); }

void ObjectTable::Place(Handle h, Object* object) {
    assert(slots_.Live(h));
    slots_[h.index] = object;
}

void ObjectTable::Release(Handle h) {
    if (slots_.Live(h)) slots_.Release(h.index);
}

// A stale handle to a reused slot matches on index but not on generation, so it stays unmapped.
const Handle* ObjectTable::Remap::Find(Handle h) const {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), h.index,
                               [](const std::pair<uint32_t, Handle>& p, uint32_t i) { return p.first < i; });
    if (it == pairs.end() || it->first != h.index) return nullptr;
    // The key is a live object: its generation is the one in the table.
    if (ObjectTable::slots_.generation(h.index) != h.generation) return nullptr;
    return &it->second;
}

void ThrowNullRef(const std::type_info& type) {
    throw NullRefError("null handle dereferenced: Ref<" + TypeName(type) +
                       "> points to no object (never set, or the object was destroyed)");
}

uint64_t Object::NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

// runnable_ is not copied: a clone of a started component begins as false, with its own later
// serial.
Object::Object(const Object& other) : serial_(NextSerial()), name_(other.name_) {
    if (pendingCopyHandle.index != 0) {
        handle_ = pendingCopyHandle;
        // Cleared at once, or the next copy would claim this slot too.
        pendingCopyHandle = {};
        ObjectTable::Place(handle_, this);
    } else {
        handle_ = ObjectTable::Allocate(this);
    }
}

Object::~Object() { ObjectTable::Release(handle_); }

}  // namespace pw
