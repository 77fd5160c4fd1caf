// The builders of the machine's templates (one file each), used by production_templates.cpp.
#pragma once

#include "content/templates/production_templates.h"

namespace pw::machine {

void BuildHotPlate(GameObject& root);
void BuildRod(GameObject& root, const ProductionAssets& assets);
void BuildRing(GameObject& root);
void BuildDispenser(GameObject& root, int level, const ProductionAssets& assets);
void BuildKernel(GameObject& root, int level, int variant, const ProductionAssets& assets);

// A child holding a drawn shape scaled to `size`, so that the parent's colliders keep their scale.
GameObject& AddModel(GameObject& parent, const char* name, int shape, const Vec3& size, const Vec4& color,
                     const Vec3& offset = Vec3(0.0f));

}  // namespace pw::machine
