// A short line the game says to the player ("No video now"): shown over the game for a moment,
// then gone. One per scene, reached through `instance`; saying something with no notice in the
// scene does nothing.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_writer.h"
#include "engine/core/object.h"

namespace pw {

class Text;

class Notice final : public Component {
public:
    inline static Ref<Notice> instance;
    static constexpr const char* kNoVideo = "No video now";

    Ref<GameObject> panel;  // shown while the line is up
    Ref<Text> label;
    float seconds = 1.8f;

    static void Say(const std::string& line);

    void Awake() override { instance = this; }
    void Update() override;

    const std::string& saying() const { return saying_; }

    void DescribeFields(FieldWriter& out) const override {
        out.Field("panel", panel);
        out.Field("label", label);
        out.Field("seconds", seconds);
    }

private:
    void Show(const std::string& line);
    float left_ = 0.0f;
    std::string saying_;
};

}  // namespace pw
