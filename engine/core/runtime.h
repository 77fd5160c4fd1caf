// The engine's one runtime: the scene, the frame loop, time, scenes and templates, instantiate
// and destroy, and the engine modules. Tests make one per test; the program makes one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime_module.h"
#include "engine/core/time.h"
#include "engine/routine/routine_scheduler.h"

namespace pw {

// Instantiate names the root of every copy after its original with this suffix (the objects below
// it keep their names), so a copy is told apart from its template and found by CopyName.
inline constexpr std::string_view kCopySuffix = " (Copy)";
inline std::string CopyName(std::string_view originalName) { return std::string(originalName).append(kCopySuffix); }

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();  // a checked error when no runtime exists
    static bool Exists();

    // ---- Modules ------------------------------------------------------------------------
    // One instance per module type, made on first use, called in the order they were made.
    template <class M>
    M& Module() {
        if (M* m = FindModule<M>()) return *m;
        auto owned = std::make_unique<M>();
        M& ref = *owned;
        moduleIndex_[std::type_index(typeid(M))] = owned.get();
        modules_.push_back(std::move(owned));
        return ref;
    }
    template <class M>
    M* FindModule() const {
        auto it = moduleIndex_.find(std::type_index(typeid(M)));
        return it == moduleIndex_.end() ? nullptr : static_cast<M*>(it->second);
    }

    // ---- Frames -------------------------------------------------------------------------
    void Frame(double unscaledSeconds);  // one frame; see the frame order in runtime.cpp
    void RunFrames(int count);           // at the headless frame time
    // Frames until this much scaled time has passed, or until `stop` (checked before each frame)
    // says so: a headless run asked to end early ends between two frames.
    void RunSeconds(double seconds, const std::function<bool()>& stop = {});
    void set_headlessFrameTime(double seconds) { headlessFrame_ = SecondsToTicks(seconds); }
    void set_fixedDeltaTime(double seconds);
    double fixedDeltaTime() const { return TicksToSeconds(fixedStep_); }
    // The longest frame time a frame may feed to the fixed-step accumulator (a stall never
    // produces a burst of physics steps).
    double maximumDeltaTime = 1.0 / 3.0;

    // Time as ticks (see time.h); Time:: reads these.
    Ticks timeTicks() const { return inFixedStep_ ? fixedTimeTicks_ : timeTicks_; }
    Ticks frameTimeTicks() const { return timeTicks_; }
    Ticks deltaTicks() const { return inFixedStep_ ? fixedStep_ : deltaTicks_; }
    Ticks unscaledDeltaTicks() const { return unscaledDeltaTicks_; }
    Ticks realtimeTicks() const { return realtimeTicks_; }
    float timeScale() const { return timeScale_; }
    void set_timeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // ---- App moments ----------------------------------------------------------------------
    void Pause(bool paused);  // every live component, then the modules
    void Quit();

    // ---- Scenes ---------------------------------------------------------------------------
    using SceneBuilder = std::function<void()>;
    void RegisterScene(int buildIndex, std::string name, SceneBuilder build);
    // Takes effect at the start of the next frame; an unknown index is logged and ignored.
    void LoadScene(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    const std::string& activeSceneName() const;
    // The object (a root) and its hierarchy stay when scenes load.
    void DontDestroyOnLoad(GameObject& object);

    // ---- Templates ------------------------------------------------------------------------
    using TemplateBuilder = std::function<void(GameObject& root)>;
    void RegisterTemplate(std::string path, TemplateBuilder build);
    // The template at `path`, built on first use; null for a path nobody registered.
    Ref<GameObject> LoadTemplate(const std::string& path);
    // Asks the modules to drop cached data no live object uses. Templates stay: live handles to
    // them (a dispenser's kernel list) must keep working.
    void ReleaseUnusedAssets();
    int releaseUnusedAssetsCalls() const { return releaseCalls_; }

    // ---- Objects --------------------------------------------------------------------------
    // The copy's root is named CopyName(original's name).
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component, float delaySeconds = 0.0f);

    // Lookups over active scene objects, in creation order.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (GameObject* go : SceneObjects())
            if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (GameObject* go : SceneObjects())
            for (const auto& c : go->components())
                if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Active, non-template objects in creation order; with includeInactive also those that are
    // inactive in the hierarchy (every live object of the scene, as the scene dump lists them).
    std::vector<GameObject*> SceneObjects(bool includeInactive = false) const;
    size_t objectCount() const;  // every live object, templates included

    RoutineScheduler& routines() { return routines_; }

    // Calls fn, reporting an exception thrown by component code to the log instead of letting
    // it end the frame loop.
    template <class F>
    void Guarded(const Component& c, const char* moment, F&& fn);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct SceneEntry {
        std::string name;
        SceneBuilder build;
    };
    struct PendingDestroy {
        Ticks due;
        Handle target;
        bool isObject;
    };
    struct DelayedCall {
        Ticks due;
        Ticks rate;  // 0: once
        uint64_t seq;
        int64_t frame;  // frame it was set up in: it never runs in that frame
        Ref<Component> owner;
        std::function<void()> call;
    };

    void Register(std::unique_ptr<GameObject> object);
    void ComponentAttached(Component& c);
    void AwakeObject(GameObject& go);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RefreshActive(GameObject& go, bool parentActive);
    void DestroyObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void Unlist(Component& c);
    void DoSceneLoad(int index);
    void RunStartPass();
    template <int K>
    void RunStep(const char* moment);
    template <class F>
    void ForEachLiveComponent(const char* moment, F&& fn);
    // By index: a hook may make a module's first use (and so a new module) mid-loop.
    template <class F>
    void ForEachModule(F&& fn) {
        for (size_t i = 0; i < modules_.size(); ++i) fn(*modules_[i]);
    }
    void RunDestroyQueue();
    void RunDelayedCalls();
    void Compact();
    void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) const;

    std::vector<std::unique_ptr<RuntimeModule>> modules_;
    std::map<std::type_index, RuntimeModule*> moduleIndex_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null after destruction
    std::vector<Component*> stepLists_[3];              // FixedUpdate, Update, LateUpdate
    std::vector<Ref<Component>> pendingStart_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<DelayedCall> delayed_;
    uint64_t delayedSeq_ = 0;
    bool needsCompaction_ = false;

    std::map<int, SceneEntry> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    bool deferAwake_ = false;
    std::vector<Ref<GameObject>> deferred_;

    std::map<std::string, TemplateBuilder> templateBuilders_;
    std::map<std::string, Ref<GameObject>> templates_;
    bool buildingTemplate_ = false;
    int releaseCalls_ = 0;

    RoutineScheduler routines_;

    Ticks timeTicks_ = 0, fixedTimeTicks_ = 0, deltaTicks_ = 0, unscaledDeltaTicks_ = 0;
    Ticks realtimeTicks_ = 0, accumulator_ = 0;
    Ticks fixedStep_ = SecondsToTicks(0.02);
    Ticks headlessFrame_ = kTicksPerSecond / 60;
    float timeScale_ = 1.0f;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;

    static Runtime* current_;
};

// Shorthands for the current runtime.
inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return Runtime::Current().Instantiate(original, parent);
}
inline GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               Transform* parent = nullptr) {
    return Runtime::Current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(GameObject& object, float delaySeconds = 0.0f) { Runtime::Current().Destroy(object, delaySeconds); }
inline void Destroy(Component& component, float delaySeconds = 0.0f) {
    Runtime::Current().Destroy(component, delaySeconds);
}

}  // namespace pw

#include "engine/core/runtime_inl.h"
