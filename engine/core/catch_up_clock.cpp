// See catch_up_clock.h. Works in ticks, so the frames of a plan add up to exactly the time run.
#include "engine/core/catch_up_clock.h"

#include <algorithm>

namespace pw {

CatchUpClock::CatchUpClock(Limits limits)
    : limits_(limits),
      maxStep_(std::max<Ticks>(1, SecondsToTicks(limits.maxStep))),
      maxBacklog_(std::max<Ticks>(0, SecondsToTicks(limits.maxBacklog))) {
    limits_.maxSteps = std::max(1, limits_.maxSteps);
}

CatchUpClock::Plan CatchUpClock::Advance(double elapsedSeconds) {
    // No time (or a clock that went back, or no number at all) runs nothing. A clock that jumps
    // by years must not overflow the tick count: past the backlog's bound it is let go anyway.
    if (!(elapsedSeconds > 0.0)) elapsedSeconds = 0.0;
    const double bound = TicksToSeconds(maxBacklog_ + maxStep_ * limits_.maxSteps) + 1.0;
    if (elapsedSeconds > bound) {
        dropped_ += SecondsToTicks(std::min(elapsedSeconds, kMaxRunSeconds) - bound);
        elapsedSeconds = bound;
    }
    backlog_ += SecondsToTicks(elapsedSeconds);

    // Even steps of at most maxStep: three frames of 0.0833 s for 0.25 s, not 0.1, 0.1 and 0.05.
    Plan plan;
    const Ticks runnable = std::min(backlog_, maxStep_ * limits_.maxSteps);
    if (runnable > 0) {
        plan.steps = static_cast<int>((runnable + maxStep_ - 1) / maxStep_);
        plan.step = runnable / plan.steps;
        plan.last = runnable - plan.step * (plan.steps - 1);
    }
    backlog_ -= runnable;
    Bound();
    return plan;
}

void CatchUpClock::GiveBack(Ticks unrun) {
    backlog_ += std::max<Ticks>(0, unrun);
    Bound();
}

void CatchUpClock::Bound() {
    if (backlog_ > maxBacklog_) {
        dropped_ += backlog_ - maxBacklog_;
        backlog_ = maxBacklog_;
    }
}

}  // namespace pw
