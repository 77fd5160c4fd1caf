// The floating income labels: a 3D text at the root, a coin icon as its first child. They start
// transparent; the money manager fades them in and out.
#pragma once

#include "engine/core/runtime.h"

namespace pw::content {

inline constexpr const char* kIncomePopLabel = "Effects/Income Pop";  // a popped kernel's payout
inline constexpr const char* kIncomeBoxLabel = "Effects/Income Box";  // a full box's payout

void RegisterIncomeLabels(Runtime& runtime);

}  // namespace pw::content
