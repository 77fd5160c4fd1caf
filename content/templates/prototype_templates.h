// The templates of the packaging prototype: its package (box), the effect a full package shows,
// and the counted popcorn piece.
#pragma once

#include "engine/core/runtime.h"

namespace pw::content {

inline constexpr const char* kPrototypePackage = "Prototype/Package";
inline constexpr const char* kPrototypeIncomeEffect = "Prototype/Income Effect";
inline constexpr const char* kPrototypePiece = "Prototype/Piece";

inline constexpr float kPieceRadius = 0.12f;

void RegisterPrototypeTemplates(Runtime& runtime);

// The package as the scene and its template share it, built on `root`; the star starts hidden.
void BuildPackage(GameObject& root);

}  // namespace pw::content
