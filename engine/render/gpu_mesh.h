// A mesh uploaded to the GPU, drawn many times in one call: each instance has its own model
// matrix, colour and blend-shape weight (kernels and popped pieces in their hundreds).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_data.h"

namespace pw {

struct MeshInstance {
    Mat4 model{1.0f};
    Vec4 color{1.0f};
    float morph = 0.0f;  // blend-shape weight, 0..1
};

class GpuMesh {
public:
    // A double-sided mesh is drawn with both faces; otherwise back faces are culled.
    explicit GpuMesh(const MeshData& data, bool doubleSided = false);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws every instance with the mesh shader already in use.
    void DrawInstances(const std::vector<MeshInstance>& instances);
    int indexCount() const { return indexCount_; }

private:
    unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
    int indexCount_ = 0;
    bool doubleSided_ = false;
    size_t instanceCapacity_ = 0;
};

}  // namespace pw
