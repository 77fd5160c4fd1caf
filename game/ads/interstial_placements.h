// The interstitial placements the game asks the mediation hub for. The names travel to the ad
// module unchanged, so they are spelled exactly as the publisher's reports know them.
#pragma once

namespace pw {

struct InterstialPlacements {
    // Paced by the interstitial manager.
    static constexpr const char* kInGame = "In Game Interstial";  // its own timer, 180 s after a restart
    static constexpr const char* kSwipe = "Swipe Interstial";     // every third swipe of the plate
    static constexpr const char* kMerge = "Merge Interstial";     // every third merge of dispensers
    // Not paced: sent straight to the hub, with no callback, on the way to the next level.
    static constexpr const char* kNextLevel = "Next Level Button";
};

}  // namespace pw
