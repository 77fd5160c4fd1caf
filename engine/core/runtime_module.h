// Engine modules (physics, tweens, input, stored settings, rendering) hook into the frame
// through this interface. The runtime calls each hook on every module in registration order.
#pragma once

namespace pw {

class RuntimeModule {
public:
    virtual ~RuntimeModule() = default;
    virtual void SampleInput() {}                    // frame step 2
    virtual void PhysicsStep(float /*dt*/) {}        // step 4, after every FixedUpdate of the step
    virtual void DeliverCallbacks() {}               // step 6, after routines and delayed calls
    virtual void AdvanceTweens(float /*dt*/) {}      // step 7 (scaled frame time)
    virtual void Draw() {}                           // step 10
    virtual void EndOfFrame(double /*realtime*/) {}  // step 12
    virtual void SceneUnloading() {}                 // step 1, before the old scene is torn down
    virtual void SceneLoading() {}                   // step 1, old scene gone, new one not yet built
    virtual void SceneLoaded() {}                    // step 1, after the new scene was created
    virtual void ReleaseUnusedAssets() {}            // drop caches nothing uses any more
    virtual void AppPaused(bool /*paused*/) {}       // after the components were told
    virtual void AppQuitting() {}                    // after the components were told
};

}  // namespace pw
