// The automatic players of `popworks sim --player`, each playing one profile (player_profile.h):
// while at the screen it taps the machine at its rate, which boosts the stirrer rod, and, if it
// presses buttons, looks at the screen once per reaction time and presses what it wants: the
// daily reward, the win panel (its offer first, then going on), the rewarded offers and free
// upgrades, the merge button, and else the cheapest upgrade the money label says it can afford.
// An advert (an offer, a free upgrade, the tripled prize) is taken only as often as its profile
// agrees to watch one; the win panel is then left by going on. Away from the screen it does
// nothing, and the game runs on by itself.
// Everything goes through the engine's scripted input as taps at screen pixels, so the game sees
// exactly what a finger would give it; decisions use only what the screen shows (button captions,
// the money label).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/sim_player/player_profile.h"
#include "engine/core/runtime.h"
#include "engine/platform/random.h"

namespace pw {

class SimRecorder;

class AutoPlayer {
public:
    // Its spells at the screen are drawn from a generator of its own, seeded from the engine's
    // without drawing from it: the game's random numbers stay those of the seed alone.
    AutoPlayer(const PlayerProfile& profile, SimRecorder& recorder);

    // Before each frame: schedules at most one tap for the coming frame.
    void BeforeFrame(Runtime& runtime, double gameSeconds);

private:
    bool ThinkAndTap(Runtime& runtime, double gameSeconds, std::int64_t frame);
    bool Ready(const std::string& button, double now) const;
    bool AdvertAgreed(double now) const { return now >= nextAdvertAt_; }
    bool Present(double now);
    void Tap(Runtime& runtime, std::int64_t frame, float x, float y);

    PlayerProfile profile_;
    SimRecorder& recorder_;
    Random random_;
    std::int64_t plateTapFrames_ = 0;  // 0: never taps the machine
    std::int64_t thinkFrames_ = 0;
    double nextAdvertAt_ = 0.0;
    bool present_ = true;
    double spellEndsAt_ = 0.0;  // when the current spell at the screen, or away, ends
    std::int64_t busyUntil_ = 0;  // the first frame a new tap may begin in
    std::int64_t nextPlateTap_ = 0;
    std::int64_t nextThink_ = 0;
    std::map<std::string, double> retryAt_;  // offers that answered nothing are tried again later
};

}  // namespace pw
