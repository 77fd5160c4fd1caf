// See mesh_library.h.
#include "engine/render/mesh_library.h"

namespace pw {

// Keeps a table from mesh id to the function that builds the mesh and, once Upload has run, its
// GPU copy. Find leads from a shape or an id to an entry, which Upload then turns into a drawable
// mesh. Unit shapes are looked up by the names ShapeName returns, so those must match the ids the
// constructor registers.
const char* MeshLibrary::ShapeName(MeshShape shape) {
    switch (shape) {
        case MeshShape::Sphere: return "sphere";
        case MeshShape::Box: return "cube";
        case MeshShape::Cylinder: return "cylinder";
        case MeshShape::Capsule: return "capsule";
        case MeshShape::Disc: return "disc";
        case MeshShape::Custom: break;
    }
    return "";
}

MeshLibrary::MeshLibrary() {
    Add("sphere", [] { return meshes::Sphere(); });
    Add("cube", [] { return meshes::Box(); });
    Add("cylinder", [] { return meshes::Cylinder(); });
    Add("capsule", [] { return meshes::Capsule(); });
    Add("disc", [] { return meshes::Disc(); }, {.blobShadow = true, .shadowRadius = 0.62f, .doubleSided = true});
    Add("plate", [] { return meshes::Plate(); }, {.blobShadow = true, .shadowRadius = 0.62f});
    Add("rod", [] { return meshes::Rod(); });
    Add("dispenser", [] { return meshes::Dispenser(); });
    Add("track", [] { return meshes::Track(); }, {.doubleSided = true});
    // Same geometry as the track but an entry of its own, so it is uploaded separately.
    Add("slide", [] { return meshes::Track(); }, {.doubleSided = true});
    // Not MeshShape::Box, which goes by "cube": this id is the open-topped bin.
    Add("box", [] { return meshes::OpenBox(); });
}

void MeshLibrary::Add(const std::string& id, std::function<MeshData()> build, Options options) {
    MeshEntry& e = entries_[id];
    e.build = std::move(build);
    e.blobShadow = options.blobShadow;
    e.shadowRadius = options.shadowRadius;
    e.doubleSided = options.doubleSided;
    // Without this, Upload would keep returning the mesh built by the previous function.
    e.gpu.reset();
}

MeshEntry* MeshLibrary::Find(MeshShape shape, const std::string& meshId) {
    auto it = entries_.find(shape == MeshShape::Custom ? meshId : std::string(ShapeName(shape)));
    return it == entries_.end() ? nullptr : &it->second;
}

GpuMesh& MeshLibrary::Upload(MeshEntry& entry) {
    if (!entry.gpu) entry.gpu = std::make_unique<GpuMesh>(entry.build(), entry.doubleSided);
    return *entry.gpu;
}

}  // namespace pw
