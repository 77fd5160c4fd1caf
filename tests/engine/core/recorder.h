// A component that writes every lifecycle moment it sees to a shared journal, for tests of the
// order of moments.
#pragma once

#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace pw::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Component {
public:
    explicit Recorder(std::string l = {}, std::function<void(Recorder&)> awake = {}) : label(std::move(l)), onAwake(std::move(awake)) {}
    std::string label;
    std::function<void(Recorder&)> onAwake, onStart, onUpdate;

    void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); if (onStart) onStart(*this); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); if (onUpdate) onUpdate(*this); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& moment) { Journal().push_back(label + ":" + moment); }
};

inline Recorder& AddRecorder(GameObject& go, std::string label, std::function<void(Recorder&)> onAwake = {}) {
    return go.AddComponent<Recorder>(std::move(label), std::move(onAwake));
}

// The journal's entries that start with one of the labels, in order.
inline std::vector<std::string> JournalOf(std::initializer_list<std::string> labels) {
    std::vector<std::string> out;
    for (const auto& e : Journal())
        for (const auto& l : labels)
            if (e.rfind(l + ":", 0) == 0) out.push_back(e);
    return out;
}

}  // namespace pw::test
