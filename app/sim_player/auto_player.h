// The automatic players of `popworks sim --player`:
//   none    never touches the screen;
//   tapper  taps the machine at a steady human rate, which boosts the stirrer rod;
//   greedy  taps like the tapper and, every half second of game time, looks at the screen and
//           presses what a greedy player would: the daily reward, the win panel (its offer first,
//           then going on), the rewarded offers and free upgrades, the merge button, and else the
//           cheapest upgrade the money label says it can afford.
// Everything goes through the engine's scripted input as taps at screen pixels, so the game sees
// exactly what a finger would give it; decisions use only what the screen shows (button captions,
// the money label).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/runtime.h"

namespace pw {

class SimRecorder;

enum class PlayerKind { None, Tapper, Greedy };
std::optional<PlayerKind> ParsePlayerKind(const std::string& name);

class AutoPlayer {
public:
    AutoPlayer(PlayerKind kind, SimRecorder& recorder) : kind_(kind), recorder_(recorder) {}

    // Before each frame: schedules at most one tap for the coming frame.
    void BeforeFrame(Runtime& runtime, double gameSeconds);

private:
    bool ThinkAndTap(Runtime& runtime, double gameSeconds, std::int64_t frame);
    bool Ready(const std::string& button, double now) const;
    void Tap(Runtime& runtime, std::int64_t frame, float x, float y);

    PlayerKind kind_;
    SimRecorder& recorder_;
    std::int64_t busyUntil_ = 0;  // the first frame a new tap may begin in
    std::int64_t nextPlateTap_ = 0;
    std::int64_t nextThink_ = 0;
    std::map<std::string, double> retryAt_;  // offers that answered nothing are tried again later
};

}  // namespace pw
