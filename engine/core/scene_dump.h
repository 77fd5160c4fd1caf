// A running scene as JSON: every live object of the scene (hierarchy, tag, layer, active flags,
// world position) and each of its components with its type, id, enabled flag and the public
// fields it describes (engine/core/field_writer.h), label texts included, so a designer or a test
// can see what the screen showed and what each component holds. `popworks sim --dump-scene`
// writes it at the end of a run.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"

namespace pw {

nlohmann::ordered_json DumpScene(const Runtime& runtime);

}  // namespace pw
