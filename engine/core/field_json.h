// Component field descriptions as JSON: the sink the scene dump writes through. Numbers that are
// not finite are written as the texts "NaN", "Infinity" and "-Infinity" (JSON has no such
// numbers, and null would hide them).
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/component.h"

namespace pw {

// The fields a component describes, as one JSON object in the order it names them.
nlohmann::ordered_json DescribeFieldsJson(const Component& component);

}  // namespace pw
