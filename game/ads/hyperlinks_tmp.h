// A label whose embedded links open in the system browser when tapped. The link mark-up's id is an
// address without its scheme ("www.example.com/terms/"); the page opened is "http://" + id. Taps
// beside every link, and links with an empty id, do nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace pw {

class HyperlinksTMP final : public Component {
public:
    static constexpr const char* kScheme = "http://";

    Ref<Text> textMessage;

    // Listens for taps on its object from its first frame on (through the object's tap handler,
    // added when the scene gave it none).
    void Start() override;

    void DescribeFields(FieldWriter& out) const override;

private:
    void OnTap(Vec2 screenPoint);
};

}  // namespace pw
