/*
 * Turns the stored count of passed levels into a level number, then loads that level's template
 * and places one copy of it. All of this happens once, in Awake; the level and template it settles
 * on stay readable afterwards.
 */
#include "game/foundation/level_manager.h"

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "game/foundation/stored_keys.h"

namespace pw {

std::int32_t LevelManager::LevelFor(std::int32_t levelsPassed, std::int32_t levelCount) {
    // Both clamps come before the remainder: a zero divisor is undefined, and -1 % 3 is -1 in C++,
    // which would give level 0.
    if (levelCount < 1) levelCount = 1;
    if (levelsPassed < 0) levelsPassed = 0;
    // With 5 templates, 4 passed levels give 5, 5 give 1 and 7 give 3.
    return levelsPassed % levelCount + 1;
}

std::string LevelManager::TemplatePath(std::int32_t level) { return "Levels/Level " + std::to_string(level); }

void LevelManager::Awake() {
    instance = this;
    // Only reports; the field keeps its value, and LevelFor applies the minimum to its own copy.
    if (levelCount < 1) Log::Error("LevelManager: levelCount " + std::to_string(levelCount) + " is below 1; using 1");
    level = LevelFor(PlayerPrefs::Current().GetInt(keys::kLevel), levelCount);
    Application::SetTargetFrameRate(60);
    Runtime& runtime = Runtime::Current();
    runtime.ReleaseUnusedAssets();
    const std::string path = TemplatePath(level);
    levelPrefab_ = runtime.LoadTemplate(path);
    if (!levelPrefab_) {
        Log::Error("LevelManager: no level template at " + path + "; the level is empty");
        return;
    }
    runtime.Instantiate(*levelPrefab_, Vec3(0.0f), QuatIdentity());
}

void LevelManager::DescribeFields(FieldWriter& out) const {
    out.Field("level", level);
    out.Field("levelCount", levelCount);
    out.Field("levelPrefab", levelPrefab_);
}

}  // namespace pw
