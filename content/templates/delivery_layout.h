// Measures of the delivery rig: the slides of each level, the sweeper, the box and the markers the
// swipe manager moves them to. The box's own positions (rest, under the slides, carried off) are
// the swipe manager's; these fit the rig round them and round the machine's plate.
#pragma once

#include "engine/core/math.h"

namespace pw::delivery {

// The slides: a chute from under the plate's front edge down into the box. Raised, the chute's
// top sits just under the plate's rim; lowered, the whole rig is out of sight below: the chute's
// top end, nearest the camera's lower edge of view, lies some 4 degrees under it on the tallest
// phone (9:21, whose view reaches furthest down) (at 10 units down its rails still showed as a
// strip under the upgrade panel at 9:16, at 14 on a 9:19.5 phone).
inline constexpr float kSlideRaisedY = 0.0f;
inline constexpr float kSlideLoweredY = -14.0f;
inline constexpr float kChuteTopZ = -1.5f;
inline constexpr float kChuteTopY = -0.45f;
inline constexpr float kChuteBottomZ = -6.1f;
inline constexpr float kChuteBottomY = -2.2f;
inline constexpr float kChuteWidth = 5.4f;

// The sweeper: a bar as wide as the plate and as tall as its walls. It comes down behind the corn
// while the borders still hold (first leg), sweeps the plate from the moment they open (second
// leg), and climbs away over the machine to its parking place above the dispensers (third leg),
// well clear of the corn on both of its flights.
inline constexpr Vec3 kSweeperSize{6.4f, 0.6f, 0.25f};
inline constexpr Vec3 kSweeperFirst{0.0f, 0.31f, 3.4f};   // down behind the corn
inline constexpr Vec3 kSweeperSecond{0.0f, 0.31f, -3.5f}; // past the front edge
// Parked out of sight above the dispensers: some 9 degrees over the top edge of a 9:21 phone's
// view, which reaches highest (at 8 units up it showed on tall phones behind the win panel).
inline constexpr Vec3 kSweeperThird{0.0f, 12.0f, 9.0f};

// The box: an open crate whose origin is the middle of its floor.
inline constexpr Vec3 kBoxSize{5.8f, 1.3f, 2.6f};
inline constexpr float kBoxWall = 0.12f;

}  // namespace pw::delivery
