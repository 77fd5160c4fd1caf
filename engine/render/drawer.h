// Drawers: one small class per drawable component type. The renderer's core walks the scene once
// per frame and hands every live component to the drawer registered for its exact type, which
// adds what it needs to the frame's lists; UI graphics are then drawn in the UI's draw order by
// the graphic drawer of their type. A new component or widget is drawn by registering a drawer,
// without touching the core.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/render/draw_context.h"

namespace pw {

class Component;
class Graphic;

class SceneDrawer {
public:
    virtual ~SceneDrawer() = default;
    virtual void Collect(const Component& component, DrawContext& context) = 0;
    // Once per frame after the walk (drawers that keep per-object state forget the dead here).
    virtual void EndFrame() {}
};

class GraphicDrawer {
public:
    virtual ~GraphicDrawer() = default;
    virtual void Draw(const Graphic& graphic, UiDrawContext& context) = 0;
};

class DrawerRegistry {
public:
    template <class T>
    void AddSceneDrawer(std::unique_ptr<SceneDrawer> drawer) {
        scene_[std::type_index(typeid(T))] = std::move(drawer);
    }
    template <class T>
    void AddGraphicDrawer(std::unique_ptr<GraphicDrawer> drawer) {
        graphics_[std::type_index(typeid(T))] = std::move(drawer);
    }
    SceneDrawer* FindSceneDrawer(const std::type_info& type) const {
        auto it = scene_.find(std::type_index(type));
        return it == scene_.end() ? nullptr : it->second.get();
    }
    GraphicDrawer* FindGraphicDrawer(const std::type_info& type) const {
        auto it = graphics_.find(std::type_index(type));
        return it == graphics_.end() ? nullptr : it->second.get();
    }
    template <class F>
    void ForEachSceneDrawer(F&& fn) const {
        for (const auto& [type, d] : scene_) fn(*d);
    }

private:
    std::unordered_map<std::type_index, std::unique_ptr<SceneDrawer>> scene_;
    std::unordered_map<std::type_index, std::unique_ptr<GraphicDrawer>> graphics_;
};

// Registers the drawers of the engine's own components (meshes, paths, particle markers, 3D text,
// buttons, sliders, toggles, images, text labels).
void RegisterBuiltinDrawers(DrawerRegistry& registry);

}  // namespace pw
