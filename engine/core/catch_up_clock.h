// Turns the real time between two frames of a front end into the engine frames that run it. An
// idle game's clock is the player's clock: when the page (or window) cannot draw often enough, the
// time it missed is not dropped but run as extra frames of at most `maxStep` each, without drawing
// all but the last. At most `maxSteps` frames run per real frame, so a slow machine stays
// responsive (a front end may also stop early and give the rest back); what is left waits for the
// next real frame (the backlog). Only a backlog beyond `maxBacklog` (a stall of many seconds, a
// machine that can never keep up) is let go, and counted.
#pragma once

#include <cstdint>

#include "engine/base/ticks.h"

namespace pw {

class CatchUpClock {
public:
    struct Limits {
        double maxStep = 0.1;     // seconds of game time one engine frame may take
        int maxSteps = 10;        // engine frames per real frame: a second of play, so a page down
                                  // to one frame a second still keeps up
        double maxBacklog = 10.0; // seconds waiting to be run before the rest is let go
    };
    // What one real frame runs: `steps` engine frames of `step` ticks each but the last, which
    // takes `last` (the rounding rest, so that the frames add up to exactly the time run).
    struct Plan {
        int steps = 0;
        Ticks step = 0;
        Ticks last = 0;
        Ticks total() const { return steps > 0 ? step * (steps - 1) + last : 0; }
    };

    CatchUpClock() : CatchUpClock(Limits{}) {}
    explicit CatchUpClock(Limits limits);

    // Adds `elapsedSeconds` of real time (negative counts as none) and says which frames to run.
    Plan Advance(double elapsedSeconds);
    // Time of a plan that was not run after all (the front end ran out of its time for catching
    // up): it waits again, within the backlog's bound.
    void GiveBack(Ticks unrun);
    // Forgets the backlog without counting it as lost (the game was paused meanwhile).
    void Reset() { backlog_ = 0; }

    Ticks backlog() const { return backlog_; }
    // Real time let go because the backlog was full.
    Ticks dropped() const { return dropped_; }

private:
    void Bound();

    Limits limits_;
    Ticks maxStep_, maxBacklog_;
    Ticks backlog_ = 0;
    Ticks dropped_ = 0;
};

}  // namespace pw
