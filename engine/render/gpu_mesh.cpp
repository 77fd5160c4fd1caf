// See gpu_mesh.h. Attribute slots: 0 position, 1 normal, 2 morph delta; per instance 3-6 model
// matrix columns, 7 colour, 8 blend weight (the mesh shader binds the same numbers).
#include "engine/render/gpu_mesh.h"

#include <cstddef>

#include "engine/render/gl.h"

namespace pw {

namespace {
// Keeps one mesh on the GPU behind a single vertex array: vertices and indices written once, plus
// per-instance records in the PackedInstance layout. The constructor records where each attribute
// lives; DrawInstances converts the caller's instances to that layout, enlarges the instance
// buffer when they don't fit, and issues one instanced call. Offsets come from offsetof on the
// struct, so a field added here reaches the shader only through an attribute set up in the
// constructor. Construction, drawing and destruction need the OpenGL context current.
struct PackedInstance {
    float model[16];
    float color[4];
    float morph;
    // Rounds the 21 floats in use up to 24, a 96-byte stride; no attribute reads them.
    float pad[3];
};
}  // namespace

GpuMesh::GpuMesh(const MeshData& data, bool doubleSided)
    : indexCount_(static_cast<int>(data.indices.size())), doubleSided_(doubleSided) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, morph)));
    glGenBuffers(1, &indexBuffer_);
    // The element buffer binding is stored in the bound vertex array, so binding vao_ in
    // DrawInstances brings the indices back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &instanceBuffer_);
    // glVertexAttribPointer captures the buffer bound at that moment, so this bind has to precede
    // slots 3 to 8. The buffer gets its storage in the first draw.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei istride = sizeof(PackedInstance);
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(static_cast<GLuint>(3 + c));
        // A matrix fills four slots of four floats: column 2 goes to slot 5, 32 bytes into the
        // record.
        glVertexAttribPointer(static_cast<GLuint>(3 + c), 4, GL_FLOAT, GL_FALSE, istride,
                              reinterpret_cast<void*>(offsetof(PackedInstance, model) + sizeof(float) * 4 * static_cast<size_t>(c)));
        glVertexAttribDivisor(static_cast<GLuint>(3 + c), 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(offsetof(PackedInstance, color)));
    glVertexAttribDivisor(7, 1);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(offsetof(PackedInstance, morph)));
    glVertexAttribDivisor(8, 1);
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::DrawInstances(const std::vector<MeshInstance>& instances) {
    if (instances.empty() || indexCount_ == 0) return;
    std::vector<PackedInstance> packed(instances.size());
    for (size_t i = 0; i < instances.size(); ++i) {
        const MeshInstance& in = instances[i];
        PackedInstance& p = packed[i];
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) p.model[4 * c + r] = in.model[c][r];
        for (int k = 0; k < 4; ++k) p.color[k] = in.color[k];
        p.morph = in.morph;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = packed.size() * sizeof(PackedInstance);
    // Capacity counts instances, not bytes. A first draw of 100 reserves 200, a later 150 reuse
    // them, and 201 reserve 402; the buffer keeps its name, so the attribute setup stays valid.
    if (packed.size() > instanceCapacity_) {
        instanceCapacity_ = packed.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(PackedInstance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), packed.data());
    // Culling is context-wide state, so both cases set it rather than rely on what the previous
    // mesh left.
    if (doubleSided_)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(packed.size()));
    glBindVertexArray(0);
}

}  // namespace pw
