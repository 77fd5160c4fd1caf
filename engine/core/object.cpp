#include "engine/core/object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/type_name.h"

namespace pw {

std::vector<ObjectTable::Slot> ObjectTable::slots_(1);
std::vector<uint32_t> ObjectTable::free_;
const ObjectTable::Remap* ObjectTable::activeRemap = nullptr;
Handle Object::pendingCopyHandle{};

Handle ObjectTable::Reserve() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = nullptr;
    return Handle{index, slots_[index].generation};
}

Handle ObjectTable::Allocate(Object* object) {
    Handle h = Reserve();
    slots_[h.index].object = object;
    return h;
}

void ObjectTable::Place(Handle h, Object* object) {
    assert(h.index < slots_.size() && slots_[h.index].generation == h.generation);
    slots_[h.index].object = object;
}

void ObjectTable::Release(Handle h) {
    if (h.index == 0 || h.index >= slots_.size()) return;
    Slot& s = slots_[h.index];
    if (s.generation != h.generation) return;
    s.object = nullptr;
    // A generation that wraps to 0 would make handle {i, 0} ambiguous; skip it.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(h.index);
}

const Handle* ObjectTable::Remap::Find(Handle h) const {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), h.index,
                               [](const std::pair<uint32_t, Handle>& p, uint32_t i) { return p.first < i; });
    if (it == pairs.end() || it->first != h.index) return nullptr;
    // The key is a live object: its generation is the one in the table.
    if (ObjectTable::slots_[h.index].generation != h.generation) return nullptr;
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

Object::Object(const Object& other) : serial_(NextSerial()), name_(other.name_) {
    if (pendingCopyHandle.index != 0) {
        handle_ = pendingCopyHandle;
        pendingCopyHandle = {};
        ObjectTable::Place(handle_, this);
    } else {
        handle_ = ObjectTable::Allocate(this);
    }
}

Object::~Object() { ObjectTable::Release(handle_); }

}  // namespace pw
