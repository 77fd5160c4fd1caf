// A runtime with listener objects on channels, and a component whose bound methods record who
// heard what, in order.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "game/foundation/event_channels.h"

namespace pw::test {

// A response target: each call appends "<name>" (or "<name>:<payload>") to a shared log.
class Hearer final : public Component {
public:
    std::vector<std::string>* heard = nullptr;
    std::string label;
    std::function<void()> onHear;  // run once, the next time it hears (deactivate, enable, ...)

    void Hear() {
        heard->push_back(label);
        if (auto action = std::exchange(onHear, nullptr)) action();
    }
    void HearInt(std::int32_t v) { heard->push_back(label + ":" + std::to_string(v)); }
};

class ChannelTest : public ::testing::Test {
protected:
    // Declared before the runtime: listeners unregister from it while the runtime tears down.
    VoidEvent channel{"onTest"};
    Runtime rt;
    std::vector<std::string> heard;

    // A listener object named `name`, registered on `event` (enabled at once unless `active` is
    // false), whose response records `name`.
    template <class Listener = VoidEventListener, class Channel = VoidEvent>
    Listener& AddListener(const std::string& name, Channel& event, bool active = true) {
        GameObject& go = GameObject::Create(name);
        go.SetActive(false);  // fields are set before the listener's first enable
        Hearer& hearer = go.AddComponent<Hearer>();
        hearer.heard = &heard;
        hearer.label = name;
        Listener& listener = go.AddComponent<Listener>();
        listener.Event = &event;
        if constexpr (std::is_same_v<Listener, VoidEventListener>) {
            listener.Response.Add(Ref<Hearer>(&hearer), &Hearer::Hear);
        }
        go.SetActive(active);
        return listener;
    }
    VoidEventListener& AddListener(const std::string& name, bool active = true) {
        return AddListener<VoidEventListener, VoidEvent>(name, channel, active);
    }
    static Hearer& HearerOf(Component& listener) { return *listener.gameObject().GetComponent<Hearer>(); }
};

}  // namespace pw::test
