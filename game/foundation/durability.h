// How soon a change to the player's progress must be on disk.
#pragma once

namespace pw {

enum class Durability {
    kSoon,      // progress from play (income, collected corn): with the next regular flush of the
                // stored settings, within a second
    kFrameEnd,  // a purchase, a merge or a prize: by the end of this frame, in one write with
                // whatever else the frame changed
};

}  // namespace pw
