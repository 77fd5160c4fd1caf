// A component that notes whom its object's trigger meets, for tests of what a volume is set to feel.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace pw::test {

class TriggerLog : public Component {
public:
    struct Met {
        std::string name;
        std::string tag;
    };
    std::vector<Met> met;
    void OnTriggerEnter(Collider& other) override {
        const GameObject& go = other.gameObject();
        met.push_back({go.name(), go.tag()});
    }
};

}  // namespace pw::test
