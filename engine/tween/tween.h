// Handles to running tweens and sequences, and the ids tweens are killed by.
//
// A tween animates one value of one target object from the value it finds when it starts to an
// end value, over a duration of scaled game time, along an easing curve (out-quadratic unless
// set). Game code keeps a Tween or Sequence handle, never a pointer: a handle to a tween that has
// completed or was killed reads as inactive, and every setter on it does nothing, since another
// piece of code may legitimately have killed it by id.
//
// Timing. Tweens advance in the frame's tween step (after routines, before late steps), by that
// frame's scaled time. A tween created earlier in a frame (first-frame, physics, per-frame steps,
// routines) takes its first step in that same frame; one created during the tween step (in a
// completion action) or after it takes its first step in the next frame. A tween reads its start
// value at its first step. It completes in the step where its elapsed time reaches the duration:
// it writes the exact end value, then calls its completion action. A tween whose target has been
// destroyed ends quietly: no further writes, no completion action.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace pw {

// A tween id is a text or an object's handle. Ids need not be unique: killing by id kills every
// tween and sequence carrying it.
class TweenId {
public:
    TweenId() = default;
    TweenId(std::string text) : text_(std::move(text)), kind_(Kind::Text) {}
    TweenId(const char* text) : TweenId(std::string(text)) {}
    TweenId(const Object& object) : handle_(object.handle()), kind_(Kind::Object) {}
    TweenId(Handle handle) : handle_(handle), kind_(Kind::Object) {}

    bool empty() const { return kind_ == Kind::None; }
    bool operator==(const TweenId& o) const {
        if (kind_ != o.kind_) return false;
        return kind_ == Kind::Text ? text_ == o.text_ : handle_ == o.handle_;
    }

private:
    enum class Kind : unsigned char { None, Text, Object };
    std::string text_;
    Handle handle_;
    Kind kind_ = Kind::None;
};

class TweenSystem;
class Sequence;

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& OnComplete(std::function<void()> action);
    Tween& SetId(TweenId id);

    // Neither completed nor killed (a tween inside a sequence counts until it completes).
    bool IsActive() const;
    // Ends the tween where it is, without its completion action. A tween inside a sequence that
    // is killed ends its sequence the same way when the sequence reaches it.
    void Kill();

    bool operator==(const Tween&) const = default;

private:
    friend class TweenSystem;
    friend class Sequence;
    Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// Tweens played one after the other. Time left over when one completes carries into the next,
// so a sequence of 2.5 s + 2.5 s + 5 s completes exactly 10 s after it started. Each tween reads
// its start value when its turn comes. A sequence ends quietly (no completion action) when the
// target of its current tween is destroyed or that tween was killed.
class Sequence {
public:
    Sequence() = default;

    // Adds a tween that has not started yet. A tween that already runs on its own or belongs to
    // another sequence is a checked error (std::logic_error); an inactive one is ignored.
    Sequence& Append(Tween tween);
    Sequence& OnComplete(std::function<void()> action);
    Sequence& SetId(TweenId id);

    bool IsActive() const;
    void Kill();  // with every tween in it, without completion actions

    bool operator==(const Sequence&) const = default;

private:
    friend class TweenSystem;
    Sequence(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// In component descriptions (engine/core/field_writer.h) a sequence is {"active": bool}.
class FieldSink;
void WriteField(FieldSink& sink, const Sequence& sequence);

}  // namespace pw
