// Scene drawers of UI controls that draw nothing themselves but change how their graphics look:
// a button tints its target graphic with its state colour (normal or disabled), a slider fills
// its fill rectangle up to its value, a toggle hides its check mark while off.
#pragma once

#include "engine/render/drawer.h"

namespace pw {

class ButtonDrawer final : public SceneDrawer {
public:
    void Collect(const Component& component, DrawContext& context) override;
};

class SliderDrawer final : public SceneDrawer {
public:
    void Collect(const Component& component, DrawContext& context) override;
};

class ToggleDrawer final : public SceneDrawer {
public:
    void Collect(const Component& component, DrawContext& context) override;
};

}  // namespace pw
