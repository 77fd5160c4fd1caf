// Draws MeshRenderer: its mesh from the library, instanced, in its colour, morphed by the
// BlendShapes weight on the same object, with a blob shadow when the mesh asks for one.
#pragma once

#include <set>
#include <string>

#include "engine/render/drawer.h"

namespace pw {

class MeshDrawer final : public SceneDrawer {
public:
    void Collect(const Component& component, DrawContext& context) override;

private:
    std::set<std::string> warned_;  // unknown mesh ids, logged once each
};

}  // namespace pw
