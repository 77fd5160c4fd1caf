// See sprite_batch.h.
#include "engine/render/sprite_batch.h"

#include <cstddef>
#include <memory>

#include "engine/render/gl.h"
#include "engine/render/shader.h"

namespace pw {

namespace {
// Collects quads in order and draws them in as few calls as that order allows. Add just queues;
// Flush expands each quad into four vertices, uploads them and issues one draw per run of
// neighbouring quads with the same texture. Shape, clip rectangle and colour travel in the
// vertices rather than in uniforms, so quads that differ in them can still share a draw. The
// fragment shader then cuts the shape out of the quad.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aClip;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
out vec4 vShape;
out vec4 vClip;
void main() {
    vUv = aUv; vColor = aColor; vLocal = aLocal; vShape = aShape; vClip = aClip;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Coverage comes from the signed distance to a rounded box, faded over the edge width. The radius
// is capped by the smaller half side: 30 on a half size of 50 x 20 becomes 20. Soft quads also
// fade from the centre outwards. Radial fill runs clockwise from the top, so 0.25 keeps the
// quarter between up and right. The clip rectangle is compared with gl_FragCoord, so it is in
// framebuffer pixels counted from the bottom left.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
in vec4 vShape;
in vec4 vClip;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    if (gl_FragCoord.x < vClip.x || gl_FragCoord.y < vClip.y || gl_FragCoord.x > vClip.z || gl_FragCoord.y > vClip.w)
        discard;
    vec2 p = vLocal.xy;
    vec2 h = vLocal.zw;
    float r = min(vShape.x, min(h.x, h.y));
    vec2 q = abs(p) - (h - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float edge = max(abs(vShape.z), 1e-4);
    float a = clamp(0.5 - d / edge, 0.0, 1.0);
    if (vShape.w > 0.5) {
        vec2 u = p / max(h, vec2(1e-6));
        a *= clamp(1.0 - dot(u, u), 0.0, 1.0);
    }
    if (vShape.y < 1.0) {
        float ang = atan(p.x, p.y);
        if (ang < 0.0) ang += 6.28318530718;
        if (ang / 6.28318530718 > vShape.y) discard;
    }
    vec4 t = texture(uTex, vUv);
    fragColor = vec4(vColor.rgb * t.rgb, vColor.w * t.w * a);
    if (fragColor.w <= 0.002) discard;
}
)";
}  // namespace

// The program is compiled when the box is created, so a shader error surfaces in the batch's
// constructor.
struct SpriteBatch::ShaderBox {
    Shader shader{kVertex, kFragment, "sprite"};
};

// Records the vertex layout once in the vertex array; Flush then just binds it. The slots must
// match the locations in the vertex shader.
SpriteBatch::SpriteBatch() : shader_(new ShaderBox) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    auto attrib = [&](GLuint slot, GLint n, size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attrib(0, 3, offsetof(Vertex, pos));
    attrib(1, 2, offsetof(Vertex, uv));
    attrib(2, 4, offsetof(Vertex, color));
    attrib(3, 4, offsetof(Vertex, local));
    attrib(4, 4, offsetof(Vertex, shape));
    attrib(5, 4, offsetof(Vertex, clip));
    glGenBuffers(1, &ibo_);
    // The index buffer binding belongs to the bound vertex array, so this has to happen before
    // that is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindVertexArray(0);

    const unsigned char whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    // GL's default minifying filter expects mipmaps, and with this single level the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

SpriteBatch::~SpriteBatch() {
    delete shader_;
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void SpriteBatch::Add(const SpriteQuad& quad) { quads_.push_back(quad); }

// An empty batch returns without touching GL state. Otherwise blending stays on and the sprite
// program stays in use afterwards, which callers must allow for.
void SpriteBatch::Flush(const Mat4& viewProjection) {
    if (quads_.empty()) return;
    vertices_.clear();
    vertices_.reserve(quads_.size() * 4);
    for (const SpriteQuad& q : quads_) {
        // Both tables follow the order of the quad's corners: lower left, upper left, upper right,
        // lower right.
        const Vec2 uv[4] = {q.uvMin, {q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}};
        const Vec2 local[4] = {{-q.halfSize.x, -q.halfSize.y}, {-q.halfSize.x, q.halfSize.y}, q.halfSize,
                               {q.halfSize.x, -q.halfSize.y}};
        for (int k = 0; k < 4; ++k) {
            Vertex v{};
            v.pos[0] = q.corners[k].x, v.pos[1] = q.corners[k].y, v.pos[2] = q.corners[k].z;
            v.uv[0] = uv[k].x, v.uv[1] = uv[k].y;
            for (int c = 0; c < 4; ++c) v.color[c] = q.color[c], v.clip[c] = q.clip[c];
            v.local[0] = local[k].x, v.local[1] = local[k].y, v.local[2] = q.halfSize.x, v.local[3] = q.halfSize.y;
            v.shape[0] = q.cornerRadius, v.shape[1] = q.radialFill, v.shape[2] = q.edge, v.shape[3] = q.soft ? 1.0f : 0.0f;
            vertices_.push_back(v);
        }
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    // Indices depend on the number of quads alone, so they are rebuilt just when a batch outgrows
    // them, with room to spare: 10 quads make room for 20, and a later 15 reuse it.
    if (quads_.size() > indexQuads_) {
        indexQuads_ = quads_.size() * 2;
        std::vector<uint32_t> idx;
        idx.reserve(indexQuads_ * 6);
        // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gives 4, 5, 6 and 4,
        // 6, 7.
        for (uint32_t i = 0; i < indexQuads_; ++i) idx.insert(idx.end(), {4 * i, 4 * i + 1, 4 * i + 2, 4 * i, 4 * i + 2, 4 * i + 3});
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
    }
    Shader& s = shader_->shader;
    s.Use();
    s.Set("uViewProj", viewProjection);
    s.Set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    size_t start = 0;
    while (start < quads_.size()) {
        // Texture 0 means plain colour: the white pixel multiplies by 1.
        const unsigned tex = quads_[start].texture ? quads_[start].texture : white_;
        // Runs are not merged across other textures, since that would change what covers what: A,
        // A, B, A takes three draws.
        size_t end = start + 1;
        while (end < quads_.size() && (quads_[end].texture ? quads_[end].texture : white_) == tex) ++end;
        glBindTexture(GL_TEXTURE_2D, tex);
        // The offset is in bytes: a run starting at quad 3 skips 18 indices, or 72 bytes.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(start * 6 * sizeof(uint32_t)));
        start = end;
    }
    glBindVertexArray(0);
    // Empties the queue so that the next pass does not draw these quads again with its own matrix.
    quads_.clear();
}

}  // namespace pw
