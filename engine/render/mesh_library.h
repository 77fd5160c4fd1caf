// The meshes a MeshRenderer can name: the unit shapes by MeshShape, composite and custom meshes
// by id ("plate", "rod", "dispenser", "track", "slide", "box" are built in; more can be added with
// Add). Meshes are uploaded on first use. A mesh may ask for a soft blob shadow under it (the
// plate does): the mesh drawer adds one for every instance.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/gpu_mesh.h"
#include "engine/render/mesh_data.h"
#include "engine/ui/mesh_renderer.h"

namespace pw {

// The custom mesh id of a MeshRenderer that styles the path tube on its object (colour, visible)
// instead of drawing a mesh of its own.
inline constexpr const char* kPathTubeMeshId = "path-tube";

struct MeshEntry {
    std::function<MeshData()> build;
    bool blobShadow = false;
    float shadowRadius = 0.6f;  // in the mesh's units, before the object's scale
    bool doubleSided = false;   // open meshes (discs, chutes) show both faces; closed ones cull the back
    std::unique_ptr<GpuMesh> gpu;
};

class MeshLibrary {
public:
    MeshLibrary();

    // Adds or replaces a named mesh (the old upload is dropped).
    struct Options {
        bool blobShadow = false;
        float shadowRadius = 0.6f;
        bool doubleSided = false;
    };
    void Add(const std::string& id, std::function<MeshData()> build, Options options);
    void Add(const std::string& id, std::function<MeshData()> build) { Add(id, std::move(build), Options{}); }

    // The entry of a unit shape, or of meshId for MeshShape::Custom; null for an unknown id.
    MeshEntry* Find(MeshShape shape, const std::string& meshId);
    // The entry's GPU mesh, uploaded now when needed.
    GpuMesh& Upload(MeshEntry& entry);

    static const char* ShapeName(MeshShape shape);

private:
    std::map<std::string, MeshEntry> entries_;
};

}  // namespace pw
