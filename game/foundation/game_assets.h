// The game's shared assets for one run: the data assets and the event channels. It is an engine
// module of the runtime, so it is made once, outlives every scene load (assets keep what the game
// wrote into them, channels keep their identity) and is torn down only after the last scene
// object, whose listeners unregister from their channels as they go.
#pragma once

#include "engine/core/runtime.h"
#include "engine/core/runtime_module.h"
#include "game/foundation/asset_database.h"
#include "game/foundation/channel_registry.h"

namespace pw {

class GameAssets final : public RuntimeModule {
public:
    static GameAssets& Get() { return Runtime::Current().Module<GameAssets>(); }

    AssetDatabase assets;
    ChannelRegistry channels;
};

}  // namespace pw
