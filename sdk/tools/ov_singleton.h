// One component of type T for the whole run, found in the scene or made on first request.
//
// Instance looks for a live T in the scene when it holds none (or the one it held was
// destroyed); with none there, it makes an object "~<full type name>" that survives scene
// loads and adds a T to it. More than one T in the scene is a set-up fault: it is logged and the
// first one found is kept. The lock makes a call from another thread find the same instance
// (scene objects themselves are main-thread only).
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_name.h"
#include "engine/platform/log.h"

namespace pw {

template <class T>
class OVSingleton : public Component {
public:
    static T& Instance() {
        std::lock_guard lock(_lock);
        if (T* held = _instance.get()) return *held;
        Runtime& runtime = Runtime::Current();
        const std::vector<T*> found = runtime.FindObjectsOfType<T>();
        if (!found.empty()) _instance = Ref<T>(found.front());
        const std::string typeName = TypeName(typeid(T));
        if (found.size() > 1) {
            Log::Error(
                "[OVSingleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopenning the scene might fix it.");
        } else if (found.empty()) {
            GameObject& object = GameObject::Create("~" + typeName);
            runtime.DontDestroyOnLoad(object);
            _instance = Ref<T>(&object.AddComponent<T>());
            Log::Info("[OVSingleton] An instance of " + typeName + " is needed in the scene, so '" + object.name() +
                      " (GameObject)' was created with DontDestroyOnLoad.");
        } else {
            Log::Info("[OVSingleton] Using instance already created: " + found.front()->gameObject().name());
        }
        return *_instance;
    }

private:
    inline static Ref<T> _instance;
    // Recursive: making the instance runs its creation, which may ask for it again.
    inline static std::recursive_mutex _lock;
};

}  // namespace pw
