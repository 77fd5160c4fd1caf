// The plate's walls become the game manager's borders.
#include "game/production/plate_borders.h"

#include "engine/core/field_writer.h"
#include "engine/platform/log.h"
#include "game/foundation/g_manager.h"

namespace pw {

void PlateBorders::Start() {
    GManager* gm = GManager::instance.get();
    if (!gm) {
        Log::Error("PlateBorders: no game manager in the scene; the swipe cannot open the plate");
        return;
    }
    // Both walls or neither: with one missing, the manager's borders stay as they were.
    if (!first || !second) {
        Log::Error("PlateBorders: '" + gameObject().name() + "' lacks a border wall");
        return;
    }
    // The pair replaces whatever borders held before, so the walls of the plate that started last
    // are the ones in force.
    gm->borders = {first, second};
}

void PlateBorders::DescribeFields(FieldWriter& out) const {
    out.Field("first", first);
    out.Field("second", second);
}

}  // namespace pw
