/*
 * Counts calls in the caller's counter; the third restarts it and asks for an interstitial, if a
 * manager exists.
 */
#include "game/ads/interstial_counter.h"

#include "game/ads/interstial_manager.h"

namespace pw {

void CountTowardsInterstial(int& count, const std::string& placement) {
    if (++count < 3) return;
    count = 0;
    if (InterstialManager* manager = InterstialManager::instance.get()) manager->WatchInterstial(placement);
}

}  // namespace pw
