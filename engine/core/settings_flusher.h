// Keeps the stored settings durable: writes them at most a second after a change while the game
// runs, and at once when the app pauses or quits and when a scene loads.
#pragma once

#include "engine/core/runtime_module.h"

namespace pw {

class SettingsFlusher final : public RuntimeModule {
public:
    void EndOfFrame(double realtime) override;
    void SceneUnloading() override;
    void AppPaused(bool paused) override;
    void AppQuitting() override;
    ~SettingsFlusher() override;
};

}  // namespace pw
