// Scene-wide look of the renderer: the light, ambient colours, the tube drawn along paths and
// the anti-aliasing. Content may tune them through Renderer::settings().
#pragma once

#include "engine/core/math.h"

namespace pw {

struct RenderSettings {
    Vec3 lightDirection{-0.45f, -1.0f, 0.35f};  // the way the light travels (down, from the upper left)
    Vec3 lightColor{0.78f, 0.76f, 0.72f};
    Vec3 ambientSky{0.52f, 0.55f, 0.62f};
    Vec3 ambientGround{0.30f, 0.27f, 0.26f};
    float specular = 0.28f;
    float shadowStrength = 0.42f;  // darkness of blob shadows
    float shadowDrop = 0.3f;       // how far below its object a blob shadow lies, in shadow radii
    float tubeRadius = 0.05f;      // world units
    Vec4 tubeColor{0.93f, 0.62f, 0.25f, 1.0f};
    int msaaSamples = 4;           // 0 or 1: no multisampling
    // The fraction of the target's width and height at which the scene (background and meshes) is
    // drawn, then stretched over the target; below 1 a slow device draws fewer pixels. The UI is
    // always drawn at the target's own pixels, so labels stay sharp. Multisampling is for a scene
    // at full size only: a stretched scene is soft anyway.
    float sceneScale = 1.0f;
    // The camera's background brightens towards the top of the picture and darkens towards the
    // bottom by this fraction (0: flat).
    float backgroundShade = 0.12f;
};

}  // namespace pw
