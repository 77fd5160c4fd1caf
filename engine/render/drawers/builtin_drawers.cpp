// The drawers of the engine's own components; see drawer.h.
#include "engine/path/path_component.h"
#include "engine/render/drawer.h"
#include "engine/render/drawers/image_drawer.h"
#include "engine/render/drawers/mesh_drawer.h"
#include "engine/render/drawers/particle_drawer.h"
#include "engine/render/drawers/path_drawer.h"
#include "engine/render/drawers/text_drawer.h"
#include "engine/render/drawers/ui_state_drawers.h"
#include "engine/render/drawers/world_text_drawer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_renderer.h"
#include "engine/ui/particle_marker.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/world_text.h"

namespace pw {

// Fills the registry with one drawer per component type, keyed by the exact type given as the
// template argument, so an object of a class derived from Button or Image is not found under its
// base's entry. The Button, Slider and Toggle drawers add no geometry of their own; they only
// leave entries in the frame's lists. Registering a type again replaces its earlier drawer, so a
// custom drawer for one of these types has to be added after this call.
void RegisterBuiltinDrawers(DrawerRegistry& registry) {
    registry.AddSceneDrawer<MeshRenderer>(std::make_unique<MeshDrawer>());
    registry.AddSceneDrawer<PathComponent>(std::make_unique<PathDrawer>());
    registry.AddSceneDrawer<ParticleMarker>(std::make_unique<ParticleDrawer>());
    registry.AddSceneDrawer<WorldText>(std::make_unique<WorldTextDrawer>());
    registry.AddSceneDrawer<Button>(std::make_unique<ButtonDrawer>());
    registry.AddSceneDrawer<Slider>(std::make_unique<SliderDrawer>());
    registry.AddSceneDrawer<Toggle>(std::make_unique<ToggleDrawer>());
    registry.AddGraphicDrawer<Image>(std::make_unique<ImageDrawer>());
    registry.AddGraphicDrawer<Text>(std::make_unique<TextDrawer>());
}

}  // namespace pw
