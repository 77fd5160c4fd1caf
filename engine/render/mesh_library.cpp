// See mesh_library.h.
#include "engine/render/mesh_library.h"

namespace pw {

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
    Add("disc", [] { return meshes::Disc(); }, true, 0.62f);
    Add("plate", [] { return meshes::Plate(); }, true, 0.62f);
    Add("rod", [] { return meshes::Rod(); });
    Add("dispenser", [] { return meshes::Dispenser(); });
    Add("track", [] { return meshes::Track(); });
    Add("slide", [] { return meshes::Track(); });
    Add("box", [] { return meshes::OpenBox(); });
}

void MeshLibrary::Add(const std::string& id, std::function<MeshData()> build, bool blobShadow, float shadowRadius) {
    MeshEntry& e = entries_[id];
    e.build = std::move(build);
    e.blobShadow = blobShadow;
    e.shadowRadius = shadowRadius;
    e.gpu.reset();
}

MeshEntry* MeshLibrary::Find(MeshShape shape, const std::string& meshId) {
    auto it = entries_.find(shape == MeshShape::Custom ? meshId : std::string(ShapeName(shape)));
    return it == entries_.end() ? nullptr : &it->second;
}

GpuMesh& MeshLibrary::Upload(MeshEntry& entry) {
    if (!entry.gpu) entry.gpu = std::make_unique<GpuMesh>(entry.build());
    return *entry.gpu;
}

}  // namespace pw
