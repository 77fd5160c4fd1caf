/*
 * Advances tweens and sequences by the frame's time and writes their blended values to the target
 * objects. Handle calls turn a slot and generation into a dense index into two parallel arrays,
 * records_ and extras_, whose entries are added, moved and removed together. AdvanceTweens walks
 * the records in creation order: a running component-wise tween is blended right in the loop,
 * while first steps, completions, rotations, punches and sequences go through Step, Write and
 * Finish. Killing only marks a record dead; Compact removes it later, so indices hold during the
 * walk. References may not, since setters and completion actions can create tweens and grow the
 * arrays.
 */
#include "engine/platform/guarded_call.h"
#include "engine//tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/field_writer.h"
#include "engine/platform/log.h"

namespace pw {

namespace {

// The Vec4 carries x, y, z, w, but the Quat constructor takes w first.
Quat AsQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }


// The default curve and linear ones without a call; the rest through the table of curves.
inline float FastEase(Ease ease, float t) {
    // At t = 0.5 this gives 0.5 * 1.5 = 0.75. It has to stay the same curve as EaseValue's
    // OutQuad: rotations call EaseValue directly, so a move and a rotation sharing one ease would
    // otherwise drift apart.
    if (ease == Ease::OutQuad) [[likely]] return t * (2.0f - t);
    if (ease == Ease::Linear) return t;
    return EaseValue(ease, t);
}

}  // namespace

// ---- Handles --------------------------------------------------------------------------------

namespace {
// Null when there is no runtime or it has no tween module. Each handle method checks for that, so
// a handle kept past the runtime's end reads as inactive and its setters do nothing.
TweenSystem* System() { return Runtime::Exists() ? Runtime::Current().FindModule<TweenSystem>() : nullptr; }
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (TweenSystem* s = System()) s->SetEase(slot_, generation_, ease);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> action) {
    if (TweenSystem* s = System()) s->SetOnComplete(slot_, generation_, std::move(action));
    return *this;
}
Tween& Tween::SetId(TweenId id) {
    if (TweenSystem* s = System()) s->SetId(slot_, generation_, std::move(id));
    return *this;
}
bool Tween::IsActive() const {
    const TweenSystem* s = System();
    return s && s->IsActive(slot_, generation_);
}
void Tween::Kill() {
    if (TweenSystem* s = System()) s->Kill(slot_, generation_);
}

Sequence& Sequence::Append(Tween tween) {
    if (TweenSystem* s = System()) s->Append(slot_, generation_, tween);
    return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> action) {
    if (TweenSystem* s = System()) s->SetOnComplete(slot_, generation_, std::move(action));
    return *this;
}
Sequence& Sequence::SetId(TweenId id) {
    if (TweenSystem* s = System()) s->SetId(slot_, generation_, std::move(id));
    return *this;
}
bool Sequence::IsActive() const {
    const TweenSystem* s = System();
    return s && s->IsActive(slot_, generation_);
}
// Only the activity is written, not the slot or generation; a completed or killed sequence writes
// false.
void WriteField(FieldSink& sink, const Sequence& sequence) {
    sink.BeginRecord();
    sink.Key("active");
    sink.Bool(sequence.IsActive());
    sink.EndRecord();
}

void Sequence::Kill() {
    if (TweenSystem* s = System()) s->Kill(slot_, generation_);
}

// ---- Records ---------------------------------------------------------------------------------

uint32_t TweenSystem::NewRecord() {
    // The new record goes at the end of both arrays, which keeps them in creation order, and the
    // slot is made to point at that index. Growing the arrays invalidates references to records
    // and extras held by callers.
    const uint32_t dense = static_cast<uint32_t>(records_.size());
    const uint32_t slot = slots_.Acquire(dense).index;
    records_.emplace_back();
    records_.back().slot = slot;
    extras_.emplace_back();
    return dense;
}

uint32_t TweenSystem::Find(uint32_t slot, uint32_t generation) const { return slots_.Get(Handle{slot, generation}); }

// Only fills in the record, which stays Waiting; the getter is first called in Step, so the start
// value is the one found then. A missing getter or setter throws before a record is made.
Tween TweenSystem::Create(Object& target, Getter get, Setter set, const Vec4& end, float duration, Blend blend) {
    if (!get || !set) throw std::invalid_argument("a tween needs a getter and a setter");
    const uint32_t d = NewRecord();
    Record& r = records_[d];
    r.target = target.handle();
    extras_[d].get = get;
    r.set = set;
    r.to = end;
    // A zero or negative duration becomes 0 ticks. Step then finds elapsed < duration false at
    // once, so the tween writes its end value and completes in its first step.
    const Ticks ticks = duration > 0.0f ? SecondsToTicks(duration) : 0;
    extras_[d].duration = ticks;
    r.invDuration = ticks > 0 ? 1.0f / static_cast<float>(ticks) : 0.0f;
    r.blend = blend;
    return Tween(r.slot, slots_.generation(r.slot));
}

Tween TweenSystem::CreatePunch(Object& target, Getter get, Setter set, const Vec4& punch, float duration, int vibrato,
                               float elasticity) {
    const Tween t = Create(target, get, set, punch, duration, Blend::Punch);
    Extra& x = extras_[slots_[t.slot_]];
    // With a vibrato of 0 the sine in Write would be 0 at every t and the value would never move,
    // hence the minimum of 1.
    x.vibrato = static_cast<float>(std::max(1, vibrato));
    x.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return t;
}

Sequence TweenSystem::CreateSequence() {
    const uint32_t d = NewRecord();
    Record& r = records_[d];
    r.isSequence = true;
    return Sequence(r.slot, slots_.generation(r.slot));
}

// The curve is looked up at every step, so changing it on a running tween keeps the progress but
// can make the value jump to where the new curve has it.
void TweenSystem::SetEase(uint32_t slot, uint32_t generation, Ease ease) {
    const uint32_t d = Find(slot, generation);
    if (d != kNone) records_[d].ease = ease;
}

// Replaces an earlier action; there is one per record. From inside the action itself this does
// nothing, as Finish has already retired the handle.
void TweenSystem::SetOnComplete(uint32_t slot, uint32_t generation, std::function<void()> action) {
    const uint32_t d = Find(slot, generation);
    if (d != kNone) extras_[d].onComplete = std::move(action);
}

void TweenSystem::SetId(uint32_t slot, uint32_t generation, TweenId id) {
    const uint32_t d = Find(slot, generation);
    if (d != kNone) extras_[d].id = std::move(id);
}

void TweenSystem::Append(uint32_t sequenceSlot, uint32_t sequenceGeneration, Tween tween) {
    const uint32_t s = Find(sequenceSlot, sequenceGeneration);
    const uint32_t c = Find(tween.slot_, tween.generation_);
    // If the sequence is inactive, the tween is not claimed and goes on to play on its own.
    if (s == kNone || c == kNone) return;
    Record& child = records_[c];
    if (child.isSequence) throw std::logic_error("a sequence cannot be appended to a sequence");
    if (child.inSequence) throw std::logic_error("the tween already belongs to a sequence");
    if (child.state != State::Waiting) throw std::logic_error("the tween has already started on its own");
    // From here on AdvanceTweens skips the tween and only its sequence steps it. The flag also
    // makes a second Append of the same tween throw.
    child.inSequence = true;
    extras_[s].children.push_back(tween);
}

// ---- Killing ---------------------------------------------------------------------------------

void TweenSystem::MarkDead(uint32_t d) {
    Record& r = records_[d];
    if (r.state == State::Dead) return;
    r.state = State::Dead;
    // With 0 here the loop's inline test elapsed + ticks < fastUntil fails, so a dead record is
    // never written by the fast path, which does not look at the state.
    r.fastUntil = 0;
    slots_.Retire(r.slot);  // its handles read as dead now; the slot is freed at compaction
    needsCompaction_ = true;
}

// Tweens before `current` have completed already, so only the rest are marked. Calling this on a
// dead record is harmless, as MarkDead returns early.
void TweenSystem::KillDense(uint32_t d) {
    if (records_[d].isSequence) {
        const Extra& x = extras_[d];
        for (size_t i = x.current; i < x.children.size(); ++i) {
            const uint32_t c = Find(x.children[i].slot_, x.children[i].generation_);
            if (c != kNone) MarkDead(c);
        }
    }
    MarkDead(d);
    extras_[d].onComplete = nullptr;  // its captures are released now, not at compaction
}

void TweenSystem::Kill(uint32_t slot, uint32_t generation) {
    const uint32_t d = Find(slot, generation);
    if (d != kNone) KillDense(d);
}

// A sequence counts as one kill, however many tweens it holds.
int TweenSystem::Kill(const TweenId& id) {
    if (id.empty()) return 0;
    int killed = 0;
    for (uint32_t d = 0; d < records_.size(); ++d) {
        const Record& r = records_[d];
        if (r.state == State::Dead || r.inSequence || !(extras_[d].id == id)) continue;
        KillDense(d);
        ++killed;
    }
    return killed;
}

// Looks only at tweens still to play: a sequence whose tween of this target has already completed
// is not held by it any more.
bool TweenSystem::Holds(uint32_t d, const Object& target) const {
    const Extra& x = extras_[d];
    for (size_t i = x.current; i < x.children.size(); ++i) {
        const uint32_t c = Find(x.children[i].slot_, x.children[i].generation_);
        if (c != kNone && records_[c].target == target.handle()) return true;
    }
    return false;
}

int TweenSystem::KillTarget(const Object& target) {
    int killed = 0;
    for (uint32_t d = 0; d < records_.size(); ++d) {
        const Record& r = records_[d];
        if (r.state == State::Dead || r.inSequence) continue;
        if (r.isSequence ? Holds(d, target) : r.target == target.handle()) {
            KillDense(d);
            ++killed;
        }
    }
    return killed;
}

void TweenSystem::KillAll() {
    // A sequence's tweens are reached twice, through the sequence and at their own index; the
    // second visit changes nothing.
    for (uint32_t d = 0; d < records_.size(); ++d) KillDense(d);
}

int TweenSystem::Count(const TweenId& id) const {
    int n = 0;
    for (uint32_t d = 0; d < records_.size(); ++d)
        if (records_[d].state != State::Dead && !records_[d].inSequence && extras_[d].id == id) ++n;
    return n;
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (const Record& r : records_)
        if (r.state != State::Dead && !r.inSequence) ++n;
    return n;
}

void TweenSystem::SceneLoading() {
    // The old scene's objects are gone: their tweens would end quietly at the next step anyway;
    // dropping them now frees their completion actions with the scene they point into.
    for (uint32_t d = 0; d < records_.size(); ++d) {
        const Record& r = records_[d];
        if (r.state == State::Dead || r.inSequence) continue;
        bool orphaned = !r.isSequence && !ObjectTable::Resolve(r.target);
        // One lost target among the tweens still to play drops the whole sequence, including
        // tweens whose objects are still there.
        if (r.isSequence) {
            const Extra& x = extras_[d];
            for (size_t i = x.current; i < x.children.size() && !orphaned; ++i) {
                const uint32_t c = Find(x.children[i].slot_, x.children[i].generation_);
                orphaned = c != kNone && !ObjectTable::Resolve(records_[c].target);
            }
        }
        if (orphaned) KillDense(d);
    }
    Compact();
}

// Slides live records down over dead ones without changing their order. With records A, dead B, C,
// the entry C moves from index 2 to 1 and its slot is updated, so existing handles to C still find
// it.
void TweenSystem::Compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    uint32_t w = 0;
    for (uint32_t d = 0; d < records_.size(); ++d) {
        if (records_[d].state == State::Dead) {
            slots_.Recycle(records_[d].slot);
            continue;
        }
        if (w != d) {
            records_[w] = std::move(records_[d]);
            extras_[w] = std::move(extras_[d]);
            slots_[records_[w].slot] = w;
        }
        ++w;
    }
    records_.resize(w);
    extras_.resize(w);
}

// ---- Advancing -------------------------------------------------------------------------------

void TweenSystem::AdvanceTweens(float dt) {
    Compact();
    // A frame of zero time still steps the records: waiting tweens read their start value and
    // zero-length ones complete.
    const Ticks ticks = dt > 0.0f ? SecondsToTicks(static_cast<double>(dt)) : 0;
    // Tweens created from here on (in completion actions) are appended beyond `count` and wait
    // for the next frame. Records may move while actions run: only indices are kept.
    const uint32_t count = static_cast<uint32_t>(records_.size());
    for (uint32_t d = 0; d < count; ++d) {
        Record& r = records_[d];
        // The common case inline: a running, component-wise tween that does not complete in
        // this step. Everything else (first steps, completions, sequences, dead targets) takes
        // the general path.
        if (r.elapsed + ticks < r.fastUntil) [[likely]] {
            if (Object* target = ObjectTable::ResolveIssued(r.target)) [[likely]] {
                r.elapsed += ticks;
                const float e = FastEase(r.ease, static_cast<float>(r.elapsed) * r.invDuration);
                const Lanes from = ToLanes(r.from);
                // The setter may create tweens and move the records, so `r` must not be touched
                // after this call.
                r.set(*target, from + (ToLanes(r.to) - from) * e);
                continue;
            }
        }
        if (r.state == State::Dead || r.inSequence) continue;
        // Step overwrites its argument with the time left over, so each record gets its own copy
        // of the frame's ticks.
        Ticks step = ticks;
        Step(d, step);
    }
    Compact();
}

TweenSystem::Result TweenSystem::Step(uint32_t d, Ticks& dt) {
    if (records_[d].isSequence) return StepSequence(d, dt);
    if (records_[d].state == State::Dead) return Result::Ended;  // killed while waiting in a sequence
    Object* target = ObjectTable::Resolve(records_[d].target);
    if (!target) {
        MarkDead(d);
        extras_[d].onComplete = nullptr;
        return Result::Ended;
    }
    if (records_[d].state == State::Waiting) {
        // The getter runs before the reference to the record is taken, so a getter that creates
        // tweens cannot leave it dangling.
        const Vec4 start = extras_[d].get(*target);
        Record& r = records_[d];
        r.from = start;
        r.state = State::Running;
        // Tweens in a sequence keep fastUntil at 0; otherwise the main loop would advance them as
        // well as StepSequence. Rotations and punches keep 0 because the inline blend is purely
        // component-wise.
        if (r.blend == Blend::Lerp && !r.isSequence && !r.inSequence) r.fastUntil = extras_[d].duration;
        // q and -q are the same rotation; starting from the one nearer the end value makes the
        // blend take the shorter way round.
        if (r.blend == Blend::Slerp && glm::dot(AsQuat(r.from), AsQuat(r.to)) < 0.0f) r.from = -r.from;
    }
    Record& r = records_[d];
    const Ticks duration = extras_[d].duration;
    r.elapsed += dt;
    if (r.elapsed < duration) {
        Write(d, *target, static_cast<float>(r.elapsed) * r.invDuration);
        return Result::Running;
    }
    // At elapsed 90 of 100 ticks, a step of 30 makes elapsed 120 and leaves dt = 20, which
    // StepSequence hands to the next tween. It is set before Finish, whose action may move the
    // records.
    dt = r.elapsed - duration;
    r.elapsed = duration;
    Write(d, *target, 1.0f);
    Finish(d);
    return Result::Completed;
}

TweenSystem::Result TweenSystem::StepSequence(uint32_t d, Ticks& dt) {
    records_[d].state = State::Running;
    for (;;) {
        // A completion action may have killed the sequence.
        if (records_[d].state == State::Dead) return Result::Ended;
        // Fetched anew on each pass, because the previous Step may have moved extras_. Reading the
        // size again also lets a tween appended by a completion action play in this same step.
        const Extra& x = extras_[d];
        if (x.current >= x.children.size()) {
            Finish(d);
            return Result::Completed;
        }
        const Tween child = x.children[x.current];
        const uint32_t c = Find(child.slot_, child.generation_);
        // A tween killed through its own handle is no longer found, and that ends the sequence.
        const Result result = c == kNone ? Result::Ended : Step(c, dt);
        if (result == Result::Running) return Result::Running;
        if (result == Result::Ended) {
            KillDense(d);
            return Result::Ended;
        }
        // Indexed again because `x` may dangle after Step. The index moves on only after the
        // tween's completion action; if that action kills the sequence, KillDense passes over the
        // finished tween, whose handle is already retired.
        ++extras_[d].current;
    }
}

void TweenSystem::Write(uint32_t d, Object& target, float t) {
    // The setter is the last thing done with the record: it may run arbitrary code (a slider
    // raising its value-changed responses) that creates tweens and so moves the records.
    const Record& r = records_[d];
    const Setter set = r.set;
    Vec4 v(0.0f);
    switch (r.blend) {
        case Blend::Lerp:
            if (t >= 1.0f) {
                // Taken directly, since from + (to - from) can miss the end value by rounding.
                v = r.to;
            } else {
                v = r.from + (r.to - r.from) * FastEase(r.ease, t);
            }
            break;
        case Blend::Slerp: {
            const Quat q = t >= 1.0f ? AsQuat(r.to) : glm::normalize(glm::slerp(AsQuat(r.from), AsQuat(r.to), EaseValue(r.ease, t)));
            v = Vec4(q.x, q.y, q.z, q.w);
            break;
        }
        case Blend::Punch: {
            if (t >= 1.0f) {
                // For a punch `to` holds the offset, not an end value, so the last write restores
                // the start.
                v = r.from;
                break;
            }
            const Extra& x = extras_[d];
            // With vibrato 10 and elasticity 0.5, t = 0.05 gives a sine of 1 and 0.95 of the
            // punch; t = 0.15 gives -1, halved to -0.5, and -0.425 of the punch.
            float swing = std::sin(3.14159265f * x.vibrato * t);
            if (swing < 0.0f) swing *= x.elasticity;
            v = r.from + r.to * ((1.0f - t) * swing);
            break;
        }
    }
    set(target, ToLanes(v));
}

void TweenSystem::Finish(uint32_t d) {
    // Marked dead before the action runs, so inside it the handle already reads as inactive and
    // killing by id or target does not count this record.
    MarkDead(d);
    // Moved to a local because the action may create tweens, which can relocate extras_ and the
    // function stored there while it is running.
    std::function<void()> action = std::move(extras_[d].onComplete);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    extras_[d].onComplete = nullptr;
    if (!action) return;
    GuardedCall("a tween's completion action", [&] { action(); });
}

}  // namespace pw
