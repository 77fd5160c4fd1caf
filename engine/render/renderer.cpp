// See renderer.h.
#include "engine/render/renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/render/gl.h"
#include "engine/render/shader.h"
#include "engine/ui/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace pw {

namespace {
// Locations 0 to 2 are read per vertex and 3 to 8 per instance, the model matrix taking four vec4
// slots, one per column; the numbers must match the attributes GpuMesh binds. The morph delta is
// added before the model transform, and the normal ignores it. Example for the cofactors: scale
// (2,1,1) gives diag(1,2,2), so normal (1,1,0) becomes (1,2,0), still at right angles to the
// surface direction (1,-1,0), which has become (2,-1,0). The result is not of unit length; the
// fragment shader normalizes it.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aMorph;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in float aWeight;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPos + aMorph * aWeight, 1.0);
    mat3 m = mat3(model);
    // The cofactor matrix carries normals through any scale (inverse transpose up to a factor).
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vNormal = cof * aNormal;
    vWorld = world.xyz;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Expects uToLight to be of unit length, pointing at the light. The ambient term blends by the
// normal's height: n.y = 1 gives pure sky, 0 an even mix, -1 pure ground. Highlight and rim take
// the light's colour rather than the object's, so they show on dark objects too. The instance's
// alpha passes through unlit and only matters where blending is on.
const char* kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform float uSpecular;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;  // open meshes (discs, chutes) are lit on both sides
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec3 h = normalize(uToLight + toEye);
    float specularTerm = pow(max(dot(n, h), 0.0), 40.0) * uSpecular;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.12;
    vec3 c = vColor.rgb * (ambient + diffuse * uLightColor) + (specularTerm + rim) * uLightColor;
    fragColor = vec4(c, vColor.w);
}
)";
}  // namespace

Renderer::Renderer(RenderSettings settings)
    : settings_(settings), meshShader_(std::make_unique<Shader>(kMeshVertex, kMeshFragment, "mesh")) {
    // Render and DrawUi find their drawers in this registry by type, so it has to be filled before
    // the first frame.
    RegisterBuiltinDrawers(drawers_);
}

// Needs the GL context still current. A zero name means EnsureTargets never created that object.
Renderer::~Renderer() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
}

// A target has to fit both as renderbuffer storage and as a viewport, so the smallest limit
// counts: 16384 for the renderbuffer with a viewport of 8192 x 16384 gives 8192. Needs a current
// context.
int Renderer::MaxTargetSide() {
    GLint renderbuffer = 0;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min({static_cast<int>(renderbuffer), static_cast<int>(viewport[0]), static_cast<int>(viewport[1])});
}

// Makes the offscreen target fit the size and sample count, and returns early when it already
// does. A change keeps the same GL names and only gives them new storage. The framebuffer is bound
// here only on a change, so the caller binds it itself.
void Renderer::EnsureTargets(int width, int height, bool multisample) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A setting of 0 or 1 becomes 0, and a larger one is capped by the driver: 8 with a limit of 4
    // gives 4.
    int samples = std::clamp(settings_.msaaSamples > 1 ? settings_.msaaSamples : 0, 0, static_cast<int>(maxSamples));
    if (noMultisample_ || !multisample) samples = 0;
    if (fbo_ && fboWidth_ == width && fboHeight_ == height && samples_ == samples) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colorRb_);
        glGenRenderbuffers(1, &depthRb_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    // Colour and depth must have the same sample count or the framebuffer is incomplete. Zero
    // samples gives ordinary storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    fboWidth_ = width;
    fboHeight_ = height;
    samples_ = samples;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && samples > 0) {
        // A driver that cannot multisample this target: draw without.
        noMultisample_ = true;
        // The second pass does not return early, since samples_ still holds the failed count, and
        // it cannot recurse again, since its own count is 0. The flag makes later frames go
        // straight to 0 samples.
        EnsureTargets(width, height, false);
    }
}

// Uses the first active camera in the order the runtime lists them. Without one, a fixed view from
// (0, 7, -8) towards the origin is used, and the background colour keeps its last value.
void Renderer::SetUpCamera(Runtime& runtime, int width, int height) {
    const Camera* cam = nullptr;
    for (Camera* c : runtime.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) {
            cam = c;
            break;
        }
    Vec3 pos(0.0f, 7.0f, -8.0f);
    Quat rot = glm::quatLookAtLH(glm::normalize(-pos), Vec3(0, 1, 0));
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    if (cam) {
        pos = cam->transform().position();
        rot = cam->transform().rotation();
        camera_.background = cam->backgroundColor;
        camera_.projection = CameraProjectionMatrix(*cam, aspect);
    } else {
        camera_.projection = glm::perspective(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
    }
    camera_.view = CameraViewMatrix(pos, rot);
    camera_.viewProjection = camera_.projection * camera_.view;
    camera_.position = pos;
    // The world is left-handed: the unrotated camera looks along +z with +x to its right, matching
    // the LH look-at above.
    camera_.right = rot * Vec3(1, 0, 0);
    camera_.up = rot * Vec3(0, 1, 0);
    camera_.forward = rot * Vec3(0, 0, 1);
}

// The camera comes first because the drawers receive it in the context. Drawing waits until all
// components are collected, because DrawScene sorts whole lists.
void Renderer::Render(Runtime& runtime, int width, int height) {
    stats_ = {};
    lists_.Clear();
    SetUpCamera(runtime, width, height);

    DrawContext ctx{lists_, meshes_, text_, camera_, settings_, TicksToSeconds(runtime.realtimeTicks()), width, height};
    for (GameObject* go : runtime.SceneObjects())
        for (const auto& c : go->components()) {
            const Component& component = *c;
            if (!component.isActiveAndEnabled()) continue;
            // typeid on the reference yields the component's real class, not Component; a class
            // without a drawer is skipped.
            if (SceneDrawer* d = drawers_.FindSceneDrawer(typeid(component))) d->Collect(component, ctx);
        }

    // The scene's own size: the whole target, or less of it on a device that cannot keep up.
    const float scale = std::clamp(settings_.sceneScale, 0.05f, 1.0f);
    // Full size decides three things together: multisampling, whether the UI goes into the
    // offscreen target, and the blit filter.
    const bool full = scale >= 0.999f;
    // Rounds to the nearest pixel, at least 1: 541 at scale 0.5 gives 270.5, so 271.
    const int sw = full ? width : std::max(1, static_cast<int>(static_cast<float>(width) * scale + 0.5f));
    const int sh = full ? height : std::max(1, static_cast<int>(static_cast<float>(height) * scale + 0.5f));
    stats_.sceneWidth = sw;
    stats_.sceneHeight = sh;
    EnsureTargets(sw, sh, full);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, sw, sh);
    glClearColor(camera_.background.x, camera_.background.y, camera_.background.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawBackground();
    DrawScene();
    if (full) DrawUi(runtime, width, height);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Also resolves the multisampled target. GL refuses a multisampled blit between different
    // sizes, which is why a scaled scene is drawn without samples.
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, full ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!full) {
        // The UI at the target's pixels, over the stretched scene.
        glViewport(0, 0, width, height);
        DrawUi(runtime, width, height);
    }

    // Comes after the UI, which still uses text_.
    drawers_.ForEachSceneDrawer([](SceneDrawer& d) { d.EndFrame(); });
    text_.EndFrame();
}

void Renderer::DrawBackground() {
    if (settings_.backgroundShade <= 0.0f) return;
    // Thin horizontal bands, each a step of the gradient too small to see.
    constexpr int kBands = 64;
    const Vec3 base(camera_.background);
    // With the depth test off nothing is written to the depth buffer either, so the background
    // cannot hide a mesh.
    glDisable(GL_DEPTH_TEST);
    for (int i = 0; i < kBands; ++i) {
        const float y0 = static_cast<float>(i) / kBands, y1 = static_cast<float>(i + 1) / kBands;
        // The band's centre is mapped to -1..1. With a shade of 0.12 the lowest band gets a factor
        // of about 0.882 and the highest about 1.118.
        const float shade = 1.0f + settings_.backgroundShade * (2.0f * (y0 + y1) * 0.5f - 1.0f);
        SpriteQuad q;
        q.corners[0] = Vec3(0.0f, y0, 0.0f);
        q.corners[1] = Vec3(0.0f, y1, 0.0f);
        q.corners[2] = Vec3(1.0f, y1, 0.0f);
        q.corners[3] = Vec3(1.0f, y0, 0.0f);
        q.color = Vec4(glm::clamp(base * shade, Vec3(0.0f), Vec3(1.0f)), 1.0f);
        q.halfSize = Vec2(1.0f);
        q.edge = 0.0f;
        sprites_.Add(q);
    }
    // The projection maps the unit square onto the whole viewport at any size. The flush must
    // happen before the depth test returns and before DrawScene fills the same batch.
    sprites_.Flush(glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f));
    glEnable(GL_DEPTH_TEST);
}

void Renderer::DrawScene() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Scene meshes are wound counter-clockwise from outside in the left-handed world; the flip
    // into eye space makes that clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    Shader& s = *meshShader_;
    s.Use();
    s.Set("uViewProj", camera_.viewProjection);
    // The setting is the way the light travels and the shader wants the way to the light, hence
    // the minus. A zero vector cannot be normalized.
    s.Set("uToLight", -glm::normalize(settings_.lightDirection));
    s.Set("uLightColor", settings_.lightColor);
    s.Set("uAmbientSky", settings_.ambientSky);
    s.Set("uAmbientGround", settings_.ambientGround);
    s.Set("uCameraPos", camera_.position);
    s.Set("uSpecular", settings_.specular);
    // Many small things (kernels) first, big ones (the plate) last: the depth test then rejects
    // the hidden parts of the big ones before they are shaded.
    std::vector<std::pair<GpuMesh*, const std::vector<MeshInstance>*>> order;
    for (auto& [mesh, instances] : lists_.opaque)
        if (!instances.empty()) order.emplace_back(mesh, &instances);
    // Instance count stands in for smallness: a mesh with 300 instances is drawn before one with a
    // single instance. Ties keep their list order.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second->size() > b.second->size(); });
    for (auto& [mesh, instances] : order) {
        mesh->DrawInstances(*instances);
        ++stats_.meshDraws;
        stats_.instances += static_cast<int>(instances->size());
    }
    // Mesh draws may leave culling on, which could drop the quads that follow.
    glDisable(GL_CULL_FACE);

    // Shadows and everything see-through: depth-tested against the opaque scene, not written.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the shadows slightly towards the eye so they don't flicker against a surface at the
    // same depth. They are flushed on their own so that nothing else gets the offset.
    glPolygonOffset(-1.0f, -1.0f);
    for (const SpriteQuad& q : lists_.shadows) sprites_.Add(q);
    sprites_.Flush(camera_.viewProjection);
    glDisable(GL_POLYGON_OFFSET_FILL);

    if (!lists_.transparent.empty()) {
        // Farthest first, since blending depends on order and these meshes write no depth.
        std::stable_sort(lists_.transparent.begin(), lists_.transparent.end(),
                         [](const auto& a, const auto& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        // Alpha has its own factors so the target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
        // where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The sprite flush may have switched programs; the uniforms set above stay with this one.
        s.Use();
        std::vector<MeshInstance> one(1);
        for (const auto& t : lists_.transparent) {
            // One instance per draw keeps the depth order across different meshes.
            one[0] = t.instance;
            t.mesh->DrawInstances(one);
            ++stats_.meshDraws;
            ++stats_.instances;
        }
        glDisable(GL_CULL_FACE);
    }

    for (const SpriteQuad& q : lists_.worldSprites) sprites_.Add(q);
    sprites_.Flush(camera_.viewProjection);
    // glClear obeys the depth mask, so leaving it off would stop the next frame from clearing
    // depth.
    glDepthMask(GL_TRUE);
}

void Renderer::DrawUi(Runtime& runtime, int width, int height) {
    UiSystem* ui = runtime.FindModule<UiSystem>();
    if (!ui) return;
    glDisable(GL_DEPTH_TEST);
    const int sw = Screen::Width(), sh = Screen::Height();
    // The last value is target pixels per screen unit: a 540 x 960 screen on a 1080 x 1920 target
    // gives (2, 2).
    UiDrawContext ctx{sprites_, text_, lists_, sw, sh,
                      Vec2(static_cast<float>(width) / static_cast<float>(sw), static_cast<float>(height) / static_cast<float>(sh))};
    // With no depth test, a later graphic covers an earlier one, so the list order is the stacking
    // order.
    for (Graphic* g : ui->DrawList()) {
        const Graphic& graphic = *g;
        if (GraphicDrawer* d = drawers_.FindGraphicDrawer(typeid(graphic))) d->Draw(graphic, ctx);
    }
    // Read before the flush, while the quads are still in the batch.
    stats_.uiQuads = static_cast<int>(sprites_.size());
    // The UI is laid out in screen pixels; stretch that over the framebuffer.
    sprites_.Flush(glm::ortho(0.0f, static_cast<float>(sw), 0.0f, static_cast<float>(sh), -1.0f, 1.0f));
    glEnable(GL_DEPTH_TEST);
}

// Reads the default framebuffer, so call it after Render and before the swap, which leaves the
// back buffer undefined.
std::vector<uint8_t> Renderer::ReadPixels(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows are packed tightly to match the vector; a larger alignment left set could pad them past
    // its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    // Swaps rows from both ends inward; with 5 rows, 0 and 4 then 1 and 3 change places and the
    // middle one stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row), pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    return pixels;
}

}  // namespace pw
