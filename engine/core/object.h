// Identity of everything that lives in a scene (scene objects and components) and the weak
// handles game code holds to them.
//
// Design: every Object takes a slot in one process-wide slot table (engine/base/slot_table.h); a
// handle is (slot index, generation). Destroying an object bumps its slot's generation, so every
// handle to it reads as null from then on, and a reused slot never revives an old handle. Dereferencing a null handle
// throws NullRefError with the handle's type in the message: a checked error, never undefined
// behaviour.
//
// Handles also carry the remapping used by Instantiate: while a copy is being made, copying a
// handle that points into the copied hierarchy yields a handle to the copy. Component types get
// this for free from their implicit copy constructors.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/slot_table.h"

namespace pw {

class Object;

class NullRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The slot table. Main thread only.
class ObjectTable {
public:
    static Handle Allocate(Object* object);
    static Handle Reserve();                  // a slot whose object is placed later (Instantiate)
    static void Place(Handle h, Object* object);
    static void Release(Handle h);
    static Object* Resolve(Handle h) { return slots_.Get(h); }
    // The same for a handle the table issued itself (taken from a live object): slots are never
    // removed, so its index needs no range check. Hot loops over stored targets use it.
    static Object* ResolveIssued(Handle h) { return slots_.GetIssued(h); }

    // While a remap is installed, copying a handle to a key yields the mapped handle.
    struct Remap {
        std::vector<std::pair<uint32_t, Handle>> pairs;  // sorted by source index
        const Handle* Find(Handle h) const;
    };
    static const Remap* activeRemap;

private:
    static SlotTable<Object*> slots_;
};

[[noreturn]] void ThrowNullRef(const std::type_info& type);

// Base of scene objects and components. Not copyable by users: copies are made by Instantiate.
class Object {
public:
    Object() : handle_(ObjectTable::Allocate(this)), serial_(NextSerial()) {}
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    // Unique, increasing in creation order: the order used wherever the engine must be
    // deterministic (dispatch, physics events).
    uint64_t id() const { return serial_; }

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }

protected:
    // Copy construction is how Instantiate clones; the copy takes the slot reserved for it.
    Object(const Object& other);

private:
    friend class Runtime;
    friend class Component;
    static uint64_t NextSerial();
    Handle handle_;
    // Components only: live and started. It sits next to the vtable pointer because the frame
    // loop reads both for every component of every step list.
    bool runnable_ = false;
    uint64_t serial_;
    std::string name_;

public:
    // Set by Instantiate just before it copy-constructs an object into a reserved slot.
    static Handle pendingCopyHandle;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : h_(object ? static_cast<const Object*>(object)->handle() : Handle{}) {}
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : h_(MapCopy(other.handle())) {}

    Ref(const Ref& other) : h_(MapCopy(other.h_)) {}
    Ref& operator=(const Ref& other) {
        h_ = MapCopy(other.h_);
        return *this;
    }

    T* get() const { return static_cast<T*>(ObjectTable::Resolve(h_)); }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool IsNull() const { return get() == nullptr; }
    Handle handle() const { return h_; }

    // Two handles are equal when they name the same live object or are both null.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const Object*>(get()) == static_cast<const Object*>(o.get());
    }
    bool operator==(std::nullptr_t) const { return IsNull(); }

private:
    template <class>
    friend class Ref;
    static Handle MapCopy(Handle h) {
        if (ObjectTable::activeRemap) {
            if (const Handle* m = ObjectTable::activeRemap->Find(h)) return *m;
        }
        return h;
    }
    T& Checked() const {
        T* p = get();
        if (!p) ThrowNullRef(typeid(T));
        return *p;
    }
    Handle h_;
};

}  // namespace pw
