// The toolkit's modules: components in the first scene that wrap one outside service behind a
// static hub. Every module
//   - logs its version when created;
//   - removes itself when a module of its exact class already lives (a reloaded first scene
//     brings a second copy), before subscribing to anything, so no hub handler runs twice;
//   - otherwise survives scene loads, subscribes to its hubs (InitializeCallbacks), then runs
//     OnAwake; before its first frame it runs OnStart. Initialize is only ever called by a hub
//     event or by OnStart, never by the template.
// Subscriptions made through Subscribe are taken back when the module is destroyed (at the end
// of a run), so a hub never calls into a dead module.
//
// The module log writes "[OV <name>] message", the name trimmed; plain lines carry the module's
// colour. The debug settings' switch silences all three kinds.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/log.h"
#include "sdk/tools/ov_debug.h"
#include "sdk/tools/ov_debug_settings.h"
#include "sdk/tools/ov_event.h"
#include "sdk/tools/ov_singleton.h"

namespace pw {

// "[OV " + the trimmed name + "] " + message.
std::string OVModuleLogText(std::string_view moduleName, std::string_view message);
// One module log line written by code that is not a module template (the ad and attribution
// modules and their managers): the same text, silenced by the same switch.
void OVModuleLine(LogLevel level, std::string_view moduleName, std::string_view message);

template <class T>
class OVModuleTemplate : public OVSingleton<T> {
public:
    OVModuleTemplate() = default;
    // A copy (Instantiate) is a fresh module: it holds none of the original's subscriptions.
    OVModuleTemplate(const OVModuleTemplate& other) : OVSingleton<T>(other) {}
    OVModuleTemplate& operator=(const OVModuleTemplate&) = delete;

    virtual std::string ModuleVersion() const = 0;
    virtual std::string ModuleName() const = 0;
    virtual Vec4 LogColor() const = 0;
    virtual void InitializeCallbacks() = 0;
    virtual void OnAwake() = 0;
    virtual void OnStart() = 0;
    virtual void Initialize() = 0;

    void Log(std::string_view message) const {
        if (OVDebugSettings::settings().logEnabled) OVDebug::Log(OVModuleLogText(ModuleName(), message), LogColor());
    }
    void LogError(std::string_view message) const {
        if (OVDebugSettings::settings().logEnabled) pw::Log::Error(OVModuleLogText(ModuleName(), message));
    }
    void LogWarning(std::string_view message) const {
        if (OVDebugSettings::settings().logEnabled) pw::Log::Warning(OVModuleLogText(ModuleName(), message));
    }

    void Awake() final {
        Log("Version : " + ModuleVersion());
        int live = 0;
        for (T* module : Runtime::Current().FindObjectsOfType<T>())
            if (typeid(*module) == typeid(T)) ++live;  // exactly this class, not a subclass
        if (live >= 2) {
            Log("Module already initialized");
            duplicate_ = true;
            Runtime::Current().Destroy(this->gameObject());
            return;
        }
        Runtime::Current().DontDestroyOnLoad(this->gameObject());
        InitializeCallbacks();
        OnAwake();
    }
    void Start() final {
        if (!duplicate_) OnStart();
    }
    void OnDestroy() override {
        for (auto& undo : unsubscribe_) undo();
        unsubscribe_.clear();
    }

protected:
    // Subscribes to a hub event for as long as this module lives.
    template <class... Args, class Handler>
    void Subscribe(OVEvent<Args...>& event, Handler&& handler) {
        const OVSubscription subscription = event.Subscribe(std::forward<Handler>(handler));
        unsubscribe_.push_back([&event, subscription] { event.Unsubscribe(subscription); });
    }

private:
    bool duplicate_ = false;
    std::vector<std::function<void()>> unsubscribe_;
};

// The manager of a hub: overrides all seven operations.
template <class T>
class OVModuleMain : public OVModuleTemplate<T> {};

// A provider serving a hub: nothing extra at creation or before the first frame unless it says so.
template <class T>
class OVModuleChild : public OVModuleTemplate<T> {
public:
    void OnAwake() override {}
    void OnStart() override {}
};

// Every module of this build reports this version.
inline constexpr const char* kOVModuleVersion = "3.1";

}  // namespace pw
