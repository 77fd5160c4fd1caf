// Draws a PathComponent's Bezier path as a tube, in the object's space. The tube mesh is rebuilt
// when the path's version changes. Its colour is the renderer's tube colour, or that of a
// MeshRenderer on the same object whose custom mesh id is "path-tube" (which also hides it).
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/drawer.h"

namespace pw {

class GpuMesh;

class PathDrawer final : public SceneDrawer {
public:
    void Collect(const Component& component, DrawContext& context) override;
    void EndFrame() override;

private:
    struct Cached {
        uint64_t version = 0;
        float radius = 0.0f;
        std::unique_ptr<GpuMesh> mesh;
        bool seen = false;
    };
    std::map<uint64_t, Cached> tubes_;  // by component id
};

}  // namespace pw
