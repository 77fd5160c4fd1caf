// The line that says the player's progress is not being saved (SaveTrouble: a store that cannot
// write its folder, or a page whose storage refuses the copy). Unlike a Notice it does not time
// out: it is on the screen for as long as saves keep failing, while the game keeps trying, and
// goes once one succeeds. It takes no taps. One per scene, beside the notice.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_writer.h"
#include "engine/core/object.h"

namespace pw {

class Text;

class SaveTroubleLine final : public Component {
public:
    static constexpr const char* kNotSaved = "NOT SAVED";

    Ref<GameObject> panel;  // shown while saves fail
    Ref<Text> label;
    int mostChars = 24;     // the longest line the label shows at a size a player reads

    // What the line says for this trouble: "NOT SAVED: <the system's reason>" when that fits in
    // `mostChars` characters, else only that the game keeps trying. Never the paths of this
    // machine, which mean nothing to a player; the log and standard error have the whole text.
    static std::string LineFor(const std::string& trouble, int mostChars);

    void Update() override;

    // The trouble on the screen now; empty while saves succeed.
    const std::string& shown() const { return shown_; }

    void DescribeFields(FieldWriter& out) const override {
        out.Field("panel", panel);
        out.Field("label", label);
        out.Field("mostChars", mostChars);
    }

private:
    std::string shown_;
};

}  // namespace pw
