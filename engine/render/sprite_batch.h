// Textured, tinted quads drawn in batches: the UI, particle sprites, blob shadows and 3D labels.
//
// Each quad carries its own shape so that one shader draws them all without extra textures:
// a rounded rectangle (corner radius in the quad's local units, with an anti-aliased edge of
// `edge` units), an optional radial fill (the part clockwise from 12 o'clock up to `radialFill`
// of a turn), an optional soft fall-off to the edge (blobs and sparks), and a clip rectangle in
// framebuffer pixels (scroll views). Quads are drawn in the order given; a change of texture
// starts a new draw call.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace pw {

struct SpriteQuad {
    Vec3 corners[4];                 // bottom-left, top-left, top-right, bottom-right
    Vec2 uvMin{0.0f, 0.0f};          // at the bottom-left corner
    Vec2 uvMax{1.0f, 1.0f};          // at the top-right corner
    Vec4 color{1.0f};
    Vec2 halfSize{1.0f};             // the quad's half extent in its local units
    float cornerRadius = 0.0f;       // local units; >= the half size makes a circle / pill
    float radialFill = 1.0f;         // < 1: only this fraction of a turn is drawn
    float edge = 1.0f;               // anti-aliasing width, local units
    bool soft = false;               // alpha falls off to zero at the edge
    Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  // framebuffer pixels: x0, y0, x1, y1
    unsigned texture = 0;            // 0: plain colour
};

class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    void Add(const SpriteQuad& quad);
    size_t size() const { return quads_.size(); }
    // Draws the quads added since the last flush through `viewProjection` (blending on, depth as
    // the caller set it), then forgets them.
    void Flush(const Mat4& viewProjection);

    unsigned whiteTexture() const { return white_; }

private:
    struct Vertex {
        float pos[3];
        float uv[2];
        float color[4];
        float local[4];
        float shape[4];
        float clip[4];
    };
    std::vector<SpriteQuad> quads_;
    std::vector<Vertex> vertices_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    size_t indexQuads_ = 0;
    struct ShaderBox;
    ShaderBox* shader_;
};

}  // namespace pw
