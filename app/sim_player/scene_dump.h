// `popworks sim --dump-scene FILE`: every live object of the running scene at the end of a run,
// as JSON, with its place in the hierarchy, its components and what the engine's own components
// hold in public (label texts, button and image state, rectangles), so a designer or a test can
// see what the screen showed.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"

namespace pw {

nlohmann::ordered_json DumpScene(const Runtime& runtime);

}  // namespace pw
