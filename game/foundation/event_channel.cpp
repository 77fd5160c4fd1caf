/*
 * Names the game object of a listener enabled without a channel, in a warning.
 */
#include "game/foundation/event_channel.h"

#include "engine/core/game_object.h"

namespace pw {

void LogListenerWithoutChannel(const Component& listener) {
    Log::Warning("event listener on '" + listener.gameObject().name() + "' has no channel; it hears nothing");
}

}  // namespace pw
