// The tween engine module: owns every tween and sequence of the runtime and advances them in the
// frame's tween step. Get it with TweenSystem::Get() (Runtime::Current().Module<TweenSystem>()).
//
// Design. Tweens live in a dense array kept in creation order, so tweens that write the same
// value resolve the same way on every run (the later one wins), and the per-frame loop walks
// memory in order. Handles go through a SlotTable (index + generation) to the dense position;
// dead records are compacted away after each advance. Every animated value is held as a Vec4
// (a float, Vec2, Vec3, Vec4 or a quaternion's x, y, z, w), written through a plain function
// pointer made from the caller's captureless getter and setter, so advancing a tween costs no
// allocation and one indirect call. Completion actions and ids sit in a parallel cold array.
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/base/slot_table.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/core/runtime_module.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"

namespace pw {

class TweenSystem final : public RuntimeModule {
public:
    // How the value between start and end is made.
    enum class Blend : unsigned char {
        Lerp,   // component by component
        Slerp,  // quaternion rotation, the shortest way
        Punch,  // start + a decaying oscillation towards the end value (see Punch)
    };
    // The four lanes of a value as one vector register (a g++ / clang++ vector extension): the
    // common step blends them in three instructions and hands them to the setter in that same
    // register (a Vec4 by value would go as two 8-byte halves through the stack).
    typedef float Lanes __attribute__((vector_size(16)));
    static Lanes ToLanes(const Vec4& v) { return Lanes{v.x, v.y, v.z, v.w}; }
    static Vec4 FromLanes(Lanes l) { return Vec4(l[0], l[1], l[2], l[3]); }
    using Getter = Vec4 (*)(Object& target);
    using Setter = void (*)(Object& target, Lanes value);

    static TweenSystem& Get() { return Runtime::Current().Module<TweenSystem>(); }

    // The untyped core every shortcut builds on. `end` holds the value packed as a Vec4.
    Tween Create(Object& target, Getter get, Setter set, const Vec4& end, float duration, Blend blend = Blend::Lerp);
    // A punch: the value swings out towards start + `punch` and back, `vibrato` half-swings over
    // the duration (at least 1), the swings back past the start scaled by `elasticity` (0: never
    // past the start, 1: as far as forward), the amplitude falling linearly to 0 so the value
    // ends exactly at its start. Easing has no effect on a punch.
    Tween CreatePunch(Object& target, Getter get, Setter set, const Vec4& punch, float duration, int vibrato,
                      float elasticity);
    Sequence CreateSequence();

    // Kill every tween and sequence with this id / every tween of this target and every sequence
    // holding one. No completion actions. Return how many were killed. A tween inside a sequence
    // is reached through its sequence: by its target, not by an id of its own.
    int Kill(const TweenId& id);
    int KillTarget(const Object& target);
    void KillAll();

    // Active tweens and sequences (with this id).
    int Count(const TweenId& id) const;
    int activeCount() const;

    // ---- RuntimeModule ----
    void AdvanceTweens(float dt) override;
    void SceneLoading() override;  // drops the tweens of the old scene's objects

    // ---- used by the Tween and Sequence handles ----
    bool IsActive(uint32_t slot, uint32_t generation) const { return Find(slot, generation) != kNone; }
    void SetEase(uint32_t slot, uint32_t generation, Ease ease);
    void SetOnComplete(uint32_t slot, uint32_t generation, std::function<void()> action);
    void SetId(uint32_t slot, uint32_t generation, TweenId id);
    void Kill(uint32_t slot, uint32_t generation);
    void Append(uint32_t sequenceSlot, uint32_t sequenceGeneration, Tween tween);

private:
    static constexpr uint32_t kNone = 0xffffffffu;
    struct NoRecord {
        static constexpr uint32_t value() { return kNone; }
    };
    enum class State : unsigned char { Waiting, Running, Dead };
    enum class Result : unsigned char { Running, Completed, Ended };

    struct Record {  // read every frame; the fields of the common step come first
        Handle target;
        Setter set = nullptr;
        Ticks elapsed = 0;
        // The loop's inline case applies while elapsed + dt < fastUntil: the duration for a
        // running, component-wise tween on its own, 0 for everything else (one compare).
        Ticks fastUntil = 0;
        float invDuration = 0.0f;  // 1 / duration in ticks; 0 for a zero duration
        Ease ease = kDefaultEase;
        Blend blend = Blend::Lerp;
        State state = State::Waiting;
        bool isSequence = false;
        bool inSequence = false;
        uint32_t slot = 0;
        Vec4 from{0.0f};
        Vec4 to{0.0f};
    };
    struct Extra {  // read at the first step, completion, kill and append, and by punches
        Getter get = nullptr;
        Ticks duration = 0;
        float vibrato = 0.0f;
        float elasticity = 0.0f;
        std::function<void()> onComplete;
        TweenId id;
        std::vector<Tween> children;  // sequences: their tweens, in order
        size_t current = 0;           // sequences: index of the playing tween
    };

    uint32_t NewRecord();
    uint32_t Find(uint32_t slot, uint32_t generation) const;  // dense index or kNone
    // Advances the record by dt; on completion `dt` becomes the time left over.
    Result Step(uint32_t dense, Ticks& dt);
    Result StepSequence(uint32_t dense, Ticks& dt);
    void Write(uint32_t dense, Object& target, float t);
    void Finish(uint32_t dense);  // marks dead and calls the completion action
    void MarkDead(uint32_t dense);
    void KillDense(uint32_t dense);  // with the remaining tweens of a sequence
    void Compact();
    bool Holds(uint32_t sequenceDense, const Object& target) const;

    std::vector<Record> records_;
    std::vector<Extra> extras_;
    SlotTable<uint32_t, NoRecord> slots_;  // handle -> dense index; a default handle is inactive
    bool needsCompaction_ = false;
};

// ---- Typed construction -------------------------------------------------------------------
// Values travel packed in a Vec4.
template <class V>
Vec4 PackTweenValue(const V& v) {
    if constexpr (std::is_same_v<V, float>) return Vec4(v, 0.0f, 0.0f, 0.0f);
    else if constexpr (std::is_same_v<V, Vec2>) return Vec4(v, 0.0f, 0.0f);
    else if constexpr (std::is_same_v<V, Vec3>) return Vec4(v, 0.0f);
    else if constexpr (std::is_same_v<V, Vec4>) return v;
    else if constexpr (std::is_same_v<V, Quat>) return Vec4(v.x, v.y, v.z, v.w);
    else static_assert(sizeof(V) == 0, "tweens animate float, Vec2, Vec3, Vec4 or Quat");
}
template <class V>
V UnpackTweenValue(const Vec4& v) {
    if constexpr (std::is_same_v<V, float>) return v.x;
    else if constexpr (std::is_same_v<V, Vec2>) return Vec2(v);
    else if constexpr (std::is_same_v<V, Vec3>) return Vec3(v);
    else if constexpr (std::is_same_v<V, Vec4>) return v;
    else if constexpr (std::is_same_v<V, Quat>) return Quat(v.w, v.x, v.y, v.z);
    else static_assert(sizeof(V) == 0, "tweens animate float, Vec2, Vec3, Vec4 or Quat");
}

namespace tween_detail {
template <class T, class V, class G>
Vec4 Get(Object& o) {
    return PackTweenValue<V>(G{}(static_cast<T&>(o)));
}
template <class T, class V, class S>
void Set(Object& o, TweenSystem::Lanes v) {
    if constexpr (std::is_same_v<V, float>) S{}(static_cast<T&>(o), v[0]);
    else S{}(static_cast<T&>(o), UnpackTweenValue<V>(TweenSystem::FromLanes(v)));
}
template <class F>
inline constexpr bool kStateless = std::is_empty_v<F> && std::is_default_constructible_v<F>;
}  // namespace tween_detail

// A tween of any value of `target`, read with `get(target)` and written with `set(target, v)`.
// Getter and setter are captureless lambdas (the target handle is their context), so that
// every tween is a fixed-size record:
//   TweenTo(slider, [](Slider& s) { return s.value(); },
//           [](Slider& s, float v) { s.set_value(v); }, 100.0f, 0.25f);
// Quaternions are blended the shortest way round; everything else component by component.
template <class V, class T, class G, class S>
Tween TweenTo(T& target, G, S, const V& end, float duration) {
    static_assert(std::is_base_of_v<Object, T>, "a tween target is a scene object or a component");
    static_assert(tween_detail::kStateless<G> && tween_detail::kStateless<S>,
                  "getter and setter must be captureless lambdas or empty function objects");
    return TweenSystem::Get().Create(target, &tween_detail::Get<T, V, G>, &tween_detail::Set<T, V, S>,
                                     PackTweenValue<V>(end), duration,
                                     std::is_same_v<V, Quat> ? TweenSystem::Blend::Slerp : TweenSystem::Blend::Lerp);
}

// A punch of any value (see TweenSystem::CreatePunch).
template <class V, class T, class G, class S>
Tween PunchTo(T& target, G, S, const V& punch, float duration, int vibrato, float elasticity) {
    static_assert(std::is_base_of_v<Object, T>, "a tween target is a scene object or a component");
    static_assert(!std::is_same_v<V, Quat>, "punch a vector or a float");
    static_assert(tween_detail::kStateless<G> && tween_detail::kStateless<S>,
                  "getter and setter must be captureless lambdas or empty function objects");
    return TweenSystem::Get().CreatePunch(target, &tween_detail::Get<T, V, G>, &tween_detail::Set<T, V, S>,
                                          PackTweenValue<V>(punch), duration, vibrato, elasticity);
}

inline Sequence NewSequence() { return TweenSystem::Get().CreateSequence(); }
inline int KillTweens(const TweenId& id) { return TweenSystem::Get().Kill(id); }
inline int KillTweensOf(const Object& target) { return TweenSystem::Get().KillTarget(target); }

}  // namespace pw
